// The exact par sheet of the flagship: probabilities add up, hand-computed rows match, and
// the wheel's return scales with the bet while the paytable's does not.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <sstream>

#include "math_commands/math_command.h"
#include "machine_data/machine_loader.h"
#include "math/par_sheet.h"

namespace bv::test {
namespace {

// Wheel prizes in credits, not in bets. The twelve add up to 142,000, and 3,000 stands on two of
// them, so it counts twice in the mean.
constexpr std::array<int, 12> kPrizes{20000, 12000, 50000, 1000, 3000, 10000, 4000, 5000, 2000, 25000, 3000, 7000};

// The machine is loaded once for the whole suite and shared by its tests; each test computes its
// own sheets from it, at the bets it needs.
class FlagshipPar : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data = new MachineData(loadMachine("machine2")); }
    static void TearDownTestSuite() { delete data; }
    // Finds a row by its printed number, not by its position. The reference points into the sheet
    // passed in, so that sheet must outlive it; an unknown number throws, which fails the test
    // instead of comparing against a wrong row.
    static const ParRow& row(const ParSheet& s, int number) {
        for (const auto& r : s.rows)
            if (r.number == number) return r;
        throw std::out_of_range("no row");
    }
    static MachineData* data;
};
MachineData* FlagshipPar::data = nullptr;

TEST_F(FlagshipPar, RowProbabilitiesCoverEverySpinAndTheReturnIsTheirSum) {
    const ParSheet s = computeParSheet(*data, 1, kPrizes);
    // The start value has to be 0.0: std::accumulate keeps its running sum in that value's type,
    // and an int would cut each partial sum down to a whole number.
    const double total = std::accumulate(s.rows.begin(), s.rows.end(), 0.0, [](double a, const ParRow& r) { return a + r.probability; });
    EXPECT_NEAR(total, 1.0, 1e-12);
    const double rtp = std::accumulate(s.rows.begin(), s.rows.end(), 0.0, [](double a, const ParRow& r) { return a + r.contribution; });
    EXPECT_NEAR(s.rtp, rtp, 1e-12);
    // The share of spins decided by the bands. The hand-computed rows below build on it: 0.15 for
    // a band, 0.85 for three free draws.
    EXPECT_DOUBLE_EQ(s.forcedProbability, 0.15);
}

// Row 8 adds two separate ways to the same picture: 0.15 x 0.02 = 0.003 from the band and 0.85 /
// 3375, about 0.00025, from the draws, together about 0.00325.
TEST_F(FlagshipPar, HandComputedRowsMatch) {
    const ParSheet s = computeParSheet(*data, 1, kPrizes);
    const double p = 1.0 / 15;  // one stop draw value
    // W W M: the band below 2 (0.15 x 0.02) or the draws 0, 0 and 6 (6 is drawn by one value).
    EXPECT_NEAR(row(s, 8).probability, 0.15 * 0.02 + 0.85 * p * p * p, 1e-12);
    // The wheel: only the band from 55 to 59 reaches index 7 (0.15 x 0.05).
    EXPECT_NEAR(row(s, 1).probability, 0.15 * 0.05, 1e-12);
    // The same 0.15 x 0.05 as row 1, as no other row adds to the wheel's chance.
    EXPECT_NEAR(s.wheelProbability, 0.0075, 1e-12);
    // Each of the twelve prizes weighs the same: 142,000 / 12 is about 11,833.33 credits.
    EXPECT_NEAR(s.wheelMeanPrize, 142000.0 / 12, 1e-9);
}

// A prize of 1,000 credits is worth 1,000 bets at a bet of 1 but only 10 at a bet of 100, so the
// wheel row's contribution falls to a hundredth. Line wins grow with the bet, and their
// contribution stays put.
TEST_F(FlagshipPar, OnlyTheWheelsReturnDependsOnTheBet) {
    const ParSheet one = computeParSheet(*data, 1, kPrizes);
    const ParSheet hundred = computeParSheet(*data, 100, kPrizes);
    EXPECT_NEAR(row(hundred, 1).contribution * 100, row(one, 1).contribution, 1e-9);
    EXPECT_DOUBLE_EQ(row(hundred, 15).contribution, row(one, 15).contribution);
    // Hit frequency asks only whether a spin pays, not how much, so the bet cannot move it.
    EXPECT_DOUBLE_EQ(one.hitFrequency, hundred.hitFrequency);
    // Measured in bets, the fixed prizes lie much further from the mean at the lower bet, which
    // widens the spread.
    EXPECT_GT(one.volatility, hundred.volatility);
}

// One command line and what it should answer. The args leave out the leading "par", which the test
// puts in front.
struct ParCall {
    const char* name;
    std::vector<std::string> args;
    // 0 when the command answers, 2 when it refuses its arguments.
    int status;
    const char* needle;  // in the output (status 0) or the error
    bool absent = false;  // the needle must not be there
};

class ParCommand : public ::testing::TestWithParam<ParCall> {};

// Runs the command in-process with string streams in place of the console, so exit status and text
// can both be checked.
TEST_P(ParCommand, AnswersOrNamesTheProblem) {
    std::ostringstream out, err;
    std::vector<std::string> args{"par"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    EXPECT_EQ(runMathCommand(args, out, err), GetParam().status) << err.str();
    // The stream is picked by the expected status, not the returned one. On a mismatch the status
    // check reports first, with the error text, and the needle is still looked for where it
    // belongs.
    const std::string text = GetParam().status == 0 ? out.str() : err.str();
    if (GetParam().absent) EXPECT_EQ(text.find(GetParam().needle), std::string::npos) << text;
    else EXPECT_NE(text.find(GetParam().needle), std::string::npos) << text;
}

// A needle that starts with a line break ties the match to the start of a line, and the character
// after the name ends it: "\nmachine2," cannot match a longer machine name. The --all cases give
// their options in both orders, since neither may depend on coming first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParCommand,
    ::testing::Values(ParCall{"text", {"machine2"}, 0, "RTP"},
                      ParCall{"json", {"machine2", "--format", "json", "--bet", "3"}, 0, "\"hitFrequency\""},
                      ParCall{"csv", {"machine2", "--format", "csv"}, 0, "row,name,pays,wheel,probability,contribution"},
                      // A machine that never opens the bonus wheel has no wheel figures at all.
                      ParCall{"wheelPrize", {"machine9"}, 0, "mean prize 11833.33 credits"},
                      ParCall{"noWheelText", {"machine7"}, 0, "Wheel", true},
                      ParCall{"noWheelColumnText", {"machine10"}, 0, "mean prize", true},
                      ParCall{"noWheelJson", {"machine11", "--format", "json"}, 0, "wheelMeanPrize", true},
                      ParCall{"noMachine", {}, 2, "name a machine"},
                      ParCall{"unknownMachine", {"machine99"}, 2, "machine99"},
                      ParCall{"badFormat", {"machine2", "--format", "xml"}, 2, "text, json or csv"},
                      ParCall{"badBet", {"machine2", "--bet", "0"}, 2, "bad bet"},
                      ParCall{"betNotANumber", {"machine2", "--bet", "ten"}, 2, "bad bet \"ten\""},
                      ParCall{"negativeBet", {"machine2", "--bet", "-3"}, 2, "bad bet \"-3\""},
                      ParCall{"fractionalBet", {"machine2", "--bet", "1.5"}, 2, "bad bet \"1.5\""},
                      ParCall{"betBeyond64Bits", {"machine2", "--bet", "99999999999999999999"}, 2, "bad bet"},
                      // The bet itself fits, its largest win (7500 x bet) does not.
                      ParCall{"winBeyond64Bits", {"machine2", "--bet", "9223372036854775807"}, 2, "does not fit in 64 bits"},
                      ParCall{"betWithoutValue", {"machine2", "--bet"}, 2, "--bet needs a value"},
                      ParCall{"formatWithoutValue", {"machine2", "--format"}, 2, "--format needs a value"},
                      ParCall{"unknownOption", {"machine2", "--bets", "3"}, 2, "unknown option --bets"},
                      ParCall{"badMachineName", {"../machine2"}, 2, "../machine2"},
                      ParCall{"twoMachines", {"machine2", "machine3"}, 2, "one machine"},
                      ParCall{"byFile", {BV_ASSET_DIR "/machines/machine13.json"}, 0, "Par sheet: machine13"},
                      ParCall{"missingFile", {"nowhere/machine13.json"}, 2, "no machine file nowhere/machine13.json"},
                      ParCall{"all", {"--all"}, 0, "\nmachine16 "},
                      ParCall{"allJson", {"--all", "--format", "json"}, 0, "\"rtpAtTopBet\""},
                      ParCall{"allCsv", {"--format", "csv", "--all"}, 0, "\nmachine2,"},
                      ParCall{"allWithAMachine", {"--all", "machine2"}, 2, "takes no machine"},
                      ParCall{"allWithABet", {"--all", "--bet", "5"}, 2, "takes no --bet"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv::test
