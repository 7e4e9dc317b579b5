#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "math/fraction.h"

namespace bv {

/// Walker's alias method (Vose's construction) over a finite law: one uniformly random 64-bit
/// word draws an outcome in constant time. The table has a power of two of cells, at least
/// two; the word's top bits pick a cell and its remaining bits decide between the cell's own
/// outcome and its alias. Built in whole numbers: the law the table draws from is the given
/// one rounded to multiples of 2^-64, and nothing else.
///   const AliasTable table(std::vector<double>{0.5, 0.25, 0.25});
///   const std::size_t outcome = table.draw(stream.next());
class AliasTable {
public:
    /// `weights`: one per outcome, each finite and 0 or more, not all 0; an outcome's
    /// probability is its share of their sum. Throws std::invalid_argument otherwise.
    explicit AliasTable(std::span<const double> weights);
    /// An exact law: `probabilities`, each 0 or more, sum to exactly 1; each outcome gets
    /// its probability rounded down to a multiple of 2^-64 and the heaviest what rounding
    /// leaves. Throws std::invalid_argument otherwise.
    explicit AliasTable(std::span<const Fraction> probabilities);

    [[nodiscard]] std::size_t draw(std::uint64_t word) const noexcept {
        const std::size_t cell = static_cast<std::size_t>(word >> shift_);
        return (word & rest_) < threshold_[cell] ? cell : alias_[cell];
    }

    [[nodiscard]] std::size_t outcomes() const noexcept { return outcomes_; }
    [[nodiscard]] std::size_t cells() const noexcept { return threshold_.size(); }
    /// How many of a word's top bits pick the cell.
    [[nodiscard]] int cellBits() const noexcept { return 64 - shift_; }
    /// A cell keeps its own outcome when the word's remaining bits are below this.
    [[nodiscard]] std::uint64_t threshold(std::size_t cell) const noexcept { return threshold_[cell]; }
    [[nodiscard]] std::size_t alias(std::size_t cell) const noexcept { return alias_[cell]; }

    /// The probability with which draw() gives `outcome` over all 2^64 words.
    [[nodiscard]] long double probability(std::size_t outcome) const;

private:
    __extension__ typedef unsigned __int128 Wide;
    /// Lays out the cells from each outcome's share of the 2^64 words; the shares sum to 2^64.
    void build(std::vector<Wide> share);

    std::size_t outcomes_ = 0;
    int shift_ = 63;
    std::uint64_t rest_ = 0;  ///< mask of the bits below the cell bits
    std::vector<std::uint64_t> threshold_;
    std::vector<std::uint32_t> alias_;
};

}  // namespace bv
