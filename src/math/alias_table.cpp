/*
 * Turns a list of weights or exact probabilities into an alias table worked out in whole 64-bit
 * words. Each constructor checks its input, rounds every outcome down to a count of words, lets
 * fill() bring the counts to exactly 2^64, and hands them to build(). That total is what build()
 * relies on to pair underfull cells with overfull ones until each cell holds the same number of
 * words. probability() reads the finished cells back.
 */
#include "math/alias_table.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace bv {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr Wide kWhole = Wide{1} << 64;  // every word, the measure all cells share

void checkCount(std::size_t n) {
    if (n == 0) throw std::invalid_argument("an alias table needs at least one outcome");
    if (n > (std::size_t{1} << 31)) throw std::invalid_argument("an alias table takes at most 2^31 outcomes");
}

/// floor(n / d * 2^64) for 0 <= n <= d, d > 0, by long division one bit at a time.
Wide wordsOf(Int128 n, Int128 d) {
    // The quotient 2^64 needs 65 bits and the loop makes only 64; it also needs n < d for its
    // remainder to stay below den.
    if (n == d) return kWhole;
    const auto den = static_cast<Wide>(d);
    auto rest = static_cast<Wide>(n);
    Wide q = 0;
    // For 1/3 the remainder goes 1, 2 (bit 0), 4 - 3 = 1 (bit 1), so the bits repeat 01.
    for (int bit = 0; bit < 64; ++bit) {
        rest <<= 1;  // rest < den < 2^127, so no bit is lost
        q <<= 1;
        if (rest >= den) {
            rest -= den;
            q |= 1;
        }
    }
    return q;
}

/// Rounding down leaves some words over; they go to the heaviest outcome.
void fill(std::vector<Wide>& share) {
    Wide sum = 0;
    for (Wide s : share) sum += s;
    // Three outcomes of 1/3 round down to (2^64 - 1) / 3 words each; the one word left goes to the
    // first, as max_element returns the first of equals.
    const auto heaviest = std::max_element(share.begin(), share.end());
    *heaviest += kWhole - sum;
}

}  // namespace

AliasTable::AliasTable(std::span<const double> weights) : outcomes_(weights.size()) {
    checkCount(weights.size());
    long double total = 0;
    for (double w : weights) {
        if (!std::isfinite(w) || w < 0) throw std::invalid_argument("an alias table's weights are finite and 0 or more");
        total += w;
    }
    if (total <= 0) throw std::invalid_argument("an alias table needs a weight above 0");
    std::vector<Wide> share;
    Wide sum = 0;
    for (double w : weights) {
        share.push_back(std::min(kWhole, static_cast<Wide>(std::floor(std::ldexp(static_cast<long double>(w) / total, 64)))));
        sum += share.back();
    }
    // A long double quotient may round up: take the excess from the heaviest.
    if (sum > kWhole) *std::max_element(share.begin(), share.end()) -= sum - kWhole;
    fill(share);
    build(std::move(share));
}

AliasTable::AliasTable(std::span<const Fraction> probabilities) : outcomes_(probabilities.size()) {
    checkCount(probabilities.size());
    Fraction total;
    std::vector<Wide> share;
    for (const Fraction& p : probabilities) {
        if (p.numerator() < 0 || p.numerator() > p.denominator())
            throw std::invalid_argument("an alias table's probabilities lie from 0 to 1, not " + p.text());
        total += p;
        share.push_back(wordsOf(p.numerator(), p.denominator()));
    }
    if (total != Fraction(1)) throw std::invalid_argument("an alias table's probabilities sum to 1, not " + total.text());
    fill(share);
    build(std::move(share));
}

void AliasTable::build(std::vector<Wide> share) {
    // Three outcomes give 4 cells, a shift of 62 and 2^62 words per cell. With a single cell the
    // shift would be 64, which is undefined for a 64-bit word.
    const std::size_t cells = std::max<std::size_t>(2, std::bit_ceil(share.size()));
    shift_ = 64 - std::countr_zero(cells);
    rest_ = (std::uint64_t{1} << shift_) - 1;
    const Wide capacity = Wide{1} << shift_;  // each cell's share of the words
    // Padding cells own no words, so their threshold becomes 0 and a draw there goes to the alias.
    share.resize(cells, 0);

    threshold_.assign(cells, 0);
    alias_.assign(cells, 0);
    std::vector<std::uint32_t> small, large;
    for (std::size_t c = cells; c-- > 0;) (share[c] < capacity ? small : large).push_back(static_cast<std::uint32_t>(c));
    // The unsettled shares always sum to one capacity per unsettled cell, so a small one implies a
    // large one. For 0.5, 0.25, 0.25, cell 3 is padding: it takes alias 0, and outcome 0 drops
    // from 2^63 to 2^62 words, exactly its own cell.
    while (!small.empty() && !large.empty()) {
        const std::uint32_t s = small.back();
        small.pop_back();
        const std::uint32_t l = large.back();
        threshold_[s] = static_cast<std::uint64_t>(share[s]);
        alias_[s] = l;
        share[l] -= capacity - share[s];
        if (share[l] < capacity) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // In whole numbers the shares left over are exactly one cell each.
    for (std::uint32_t c : large) threshold_[c] = static_cast<std::uint64_t>(capacity), alias_[c] = c;
    for (std::uint32_t c : small) threshold_[c] = static_cast<std::uint64_t>(share[c]), alias_[c] = c;
}

long double AliasTable::probability(std::size_t outcome) const {
    const Wide capacity = Wide{1} << shift_;
    Wide words = 0;
    // An outcome's words may be spread over many cells, so this scans the whole table, unlike
    // draw().
    for (std::size_t c = 0; c < threshold_.size(); ++c) {
        if (c == outcome) words += threshold_[c];
        if (alias_[c] == outcome) words += capacity - threshold_[c];
    }
    return std::ldexp(static_cast<long double>(words), -64);
}

}  // namespace bv
