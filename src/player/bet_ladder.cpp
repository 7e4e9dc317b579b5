/*
 * Converts a bet ladder between comma-separated text and a list of ints. Parsing keeps the order
 * and any duplicates, and logs and drops a piece that is not an int, so one bad entry does not
 * cost the others.
 */
#include "player/bet_ladder.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "player/log_excerpt.h"

namespace bv {

namespace {

constexpr std::string_view kNotAnInt = "Value in string was not an int. ";
constexpr std::string_view kSpaces = " \t\n\v\f\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpaces);
    // Text of nothing but spaces becomes empty, which convertPiece then reports as a format error.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// The piece as an int, or the error line that explains why it is not one.
std::optional<int> convertPiece(std::string_view piece, Log& log) {
    std::string_view number = trimmed(piece);
    // from_chars takes "-" but not "+"; a "+" must be followed by a digit ("+-5" is junk).
    if (number.size() > 1 && number[0] == '+' && number[1] != '-') number.remove_prefix(1);
    int value = 0;
    const char* const end = number.data() + number.size();
    const auto [stop, ec] = std::from_chars(number.data(), end, value);
    // Requiring stop == end rejects "12a", where from_chars reads 12 and stops at the letter.
    if (ec == std::errc{} && stop == end) return value;
    // from_chars consumes all the digits even when the value does not fit, so "99999999999" is
    // reported as out of range but "99999999999x" as badly formatted.
    if (ec == std::errc::result_out_of_range && stop == end) {
        log.error(std::string(kNotAnInt) + "Value " + quotedExcerpt(piece) +
                  " was either too large or too small for a 32-bit int.");
    } else {
        log.error(std::string(kNotAnInt) + "Input string " + quotedExcerpt(piece) +
                  " was not in a correct format.");
    }
    return std::nullopt;
}

}  // namespace

std::vector<int> parseLadder(std::string_view text, Log& log) {
    std::vector<int> bets;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        // Empty pieces are skipped without an error: "10,,x,50" gives 10 and 50 and logs only the
        // "x".
        if (!piece.empty()) {
            if (const std::optional<int> bet = convertPiece(piece, log)) bets.push_back(*bet);
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return bets;
}

std::string joinLadder(std::span<const int> bets) {
    std::string text;
    for (const int bet : bets) {
        // Text is empty only before the first bet, so no comma leads or trails.
        if (!text.empty()) text.push_back(',');
        text += std::to_string(bet);
    }
    return text;
}

}  // namespace bv
