#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

/// A symbol of one machine, numbered in the order the machine declares its symbols.
/// Number 0 is the blank between two symbols (a half stop index).
using SymbolId = std::uint8_t;
/// A set of symbols of one machine, one bit per symbol number.
using SymbolMask = std::uint32_t;
inline constexpr SymbolId kBlankSymbol = 0;
inline constexpr std::size_t kMaxSymbols = 32;  // blank included; a mask has 32 bits

/// The mapped symbols on the pay line, reel 1 first.
using SymbolLine = std::array<SymbolId, 3>;

/// A predicate text that does not read; `column` is the 1-based character where it went wrong.
class PredicateError : public std::runtime_error {
public:
    PredicateError(const std::string& what, std::size_t column)
        : std::runtime_error(what), column_(column) {}
    [[nodiscard]] std::size_t column() const { return column_; }

private:
    std::size_t column_;
};

/// One paytable row's condition over the mapped symbols of the three reels, parsed once at
/// load from a readable text:
///
///   any                                 always true ("anything else")
///   reels(W, W, M)                      reel by reel: a symbol, blank, any, or a set {S2, S4, S5}
///   reel3 == K    reel1 != W    reel2 in {S2, S4}
///   count(W) == 2                       how many reels show W (==, !=, <, <=, >, >=)
///   count({S2, S3} on 1,3) >= 1         ... counting a set, only on reels 1 and 3
///   all in {S2, S4, S5} [on 1,2]        every reel (of those named) shows a member
///   all equal [on 1,2]                  those reels show the same symbol
///   all different [on 1,3]              no two of those reels show the same symbol
///   not A    A and B    A or B    (A)   "and" binds tighter than "or"
///
/// Symbol codes are the machine's own; "blank" is the blank.
class Predicate {
public:
    /// `symbols[i]` is the code of symbol number i; entry 0 (the blank) is spelt "blank".
    static Predicate parse(std::string_view text, const std::vector<std::string>& symbols);
    /// Words of the language, which no symbol code may take.
    static bool isReservedWord(std::string_view word);

    [[nodiscard]] bool test(const SymbolLine& line) const { return eval(root_, line); }
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    enum class Op : std::uint8_t { Always, And, Or, Not, Line, Count, AllIn, AllEqual, AllDifferent };
    enum class Cmp : std::uint8_t { Eq, Ne, Lt, Le, Gt, Ge };
    struct Node {
        Op op = Op::Always;
        Cmp cmp = Cmp::Eq;
        std::uint8_t reels = 0b111;  // bit 0 is reel 1
        std::uint8_t value = 0;      // Count: the number compared with
        std::array<SymbolMask, 3> masks{};  // Line: one per reel; Count, AllIn: masks[0]
        int left = -1;
        int right = -1;
    };
    friend class PredicateParser;

    [[nodiscard]] bool eval(int node, const SymbolLine& line) const;

    std::vector<Node> nodes_{Node{}};  // a default predicate always holds
    int root_ = 0;
    std::string text_;
};

}  // namespace bv
