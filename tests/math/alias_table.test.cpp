#include "math/alias_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "math/chi_square.h"
#include "math/sample_stream.h"

namespace bv {
namespace {

struct Law {
    const char* name;
    std::vector<double> weights;
};

void PrintTo(const Law& l, std::ostream* os) { *os << l.name; }

class AliasTableLaw : public testing::TestWithParam<Law> {};

// Over all 2^64 words the table gives each outcome its share of the weights, to the 2^-64
// the shares are rounded to, and the shares fill the words exactly.
TEST_P(AliasTableLaw, GivesEachOutcomeItsShareOfAllWords) {
    const std::vector<double>& w = GetParam().weights;
    const AliasTable table(w);
    const long double total = std::accumulate(w.begin(), w.end(), 0.0L);
    long double sum = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const long double p = table.probability(i);
        const auto share = static_cast<double>(w[i] / total);
        EXPECT_NEAR(static_cast<double>(p), share, 1e-18 + 1e-15 * share) << i;
        if (w[i] == 0) {
            EXPECT_EQ(p, 0) << i;
        }
        sum += p;
    }
    EXPECT_EQ(sum, 1.0L);
    EXPECT_GE(table.cells(), w.size());
    EXPECT_EQ(table.cells(), std::size_t{1} << table.cellBits());
}

// Shares that are multiples of 2^-64 come out exactly.
TEST(AliasTable, DyadicSharesAreExact) {
    const std::vector<double> w{1, 2, 5, 0, 8};  // sixteenths
    const AliasTable table(w);
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_EQ(table.probability(i), w[i] / 16) << i;
}

// From exact probabilities each outcome is off by less than one word in 2^64 per outcome,
// the shares fill the words exactly, and dyadic probabilities come out as they are.
TEST(AliasTable, ExactProbabilitiesLoseNoMoreThanTheLastWord) {
    const std::vector<std::vector<Fraction>> laws{
        {Fraction(1, 3), Fraction(1, 3), Fraction(1, 3)},
        {Fraction(1, 2), Fraction(1, 4), Fraction(0), Fraction(1, 4)},
        {Fraction(1)},
        {Fraction(1, 90000), Fraction(89999, 90000)},
    };
    for (const auto& law : laws) {
        const AliasTable table(law);
        long double sum = 0;
        for (std::size_t i = 0; i < law.size(); ++i) {
            const long double p = table.probability(i);
            const long double exact = static_cast<long double>(law[i].numerator()) / static_cast<long double>(law[i].denominator());
            EXPECT_LE(std::fabs(p - exact), std::ldexp(static_cast<long double>(law.size()), -64)) << law[i].text();
            if (std::ldexp(exact, 64) == std::floor(std::ldexp(exact, 64))) {
                EXPECT_EQ(p, exact) << law[i].text();
            }
            sum += p;
        }
        EXPECT_EQ(sum, 1.0L);
    }
    EXPECT_THROW(AliasTable(std::vector<Fraction>{Fraction(1, 2), Fraction(1, 3)}), std::invalid_argument);
    EXPECT_THROW(AliasTable(std::vector<Fraction>{Fraction(3, 2), Fraction(-1, 2)}), std::invalid_argument);
}

// Draws from a real stream: the top bits must pick the cell and the rest its threshold, or
// the counts drift from the law.
TEST_P(AliasTableLaw, DrawsAsOftenAsItsLawSays) {
    const std::vector<double>& w = GetParam().weights;
    const AliasTable table(w);
    SampleStream stream(7);
    std::vector<double> counts(w.size(), 0);
    constexpr int kDraws = 400'000;
    for (int i = 0; i < kDraws; ++i) counts[table.draw(stream.next())] += 1;
    const ChiSquare fit = chiSquareTest(counts, w);
    EXPECT_GT(fit.pValue, 1e-4) << fit.statistic << " with " << fit.degreesOfFreedom << " degrees of freedom";
    for (std::size_t i = 0; i < w.size(); ++i)
        if (w[i] == 0) {
            EXPECT_EQ(counts[i], 0) << i;
        }
}

std::vector<double> spread(int n) {
    std::vector<double> w;
    for (int i = 1; i <= n; ++i) w.push_back(1.0 / (i * i));
    return w;
}

INSTANTIATE_TEST_SUITE_P(
    Laws, AliasTableLaw,
    testing::Values(Law{"one outcome", {3}}, Law{"two equal", {1, 1}}, Law{"three, padded to four cells", {1, 2, 5}},
                    Law{"zeros among them", {0, 3, 0, 1}}, Law{"one rare outcome", {1e-9, 0.7, 0.3}},
                    Law{"one outcome with nearly everything", {1 - 1e-6, 1e-6, 0.5e-6}},
                    Law{"forty, falling as one over n squared", spread(40)}),
    [](const auto& law) {
        std::string s = law.param.name;
        for (char& c : s)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });

TEST(AliasTable, RefusesWeightsThatMakeNoLaw) {
    for (const std::vector<double>& w : std::vector<std::vector<double>>{
             {}, {0, 0}, {1, -1}, {1, std::nan("")}, {1, std::numeric_limits<double>::infinity()}})
        EXPECT_THROW(AliasTable{w}, std::invalid_argument) << w.size();
}

}  // namespace
}  // namespace bv
