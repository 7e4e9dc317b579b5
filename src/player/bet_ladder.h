#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log.h"

namespace bv {

/// Reads the stored ladder text: splits on ",", drops empty pieces and converts each piece
/// to a 32-bit int in order. A piece is a decimal integer with an optional sign, which may
/// have spaces around it (" 10" reads as 10). A piece that does not convert is skipped
/// after one error line, for example:
///   Value in string was not an int. Input string 'x' was not in a correct format.
///   Value in string was not an int. Value '9999999999' was either too large or too small for a 32-bit int.
[[nodiscard]] std::vector<int> parseLadder(std::string_view text, Log& log);

/// The ladder text of `bets`: plain decimal integers joined by "," ("3,10,50").
[[nodiscard]] std::string joinLadder(std::span<const int> bets);

}  // namespace bv
