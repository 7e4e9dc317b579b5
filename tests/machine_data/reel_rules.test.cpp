/*
 * Checks how a spin's random numbers become reel stops and what those stops set off. A stop is a
 * strip position in steps of one half: whole numbers are symbols, halves the blanks between them.
 * The odds choose between the band table and the random draw; the resulting stop goes to the
 * jackpot and fast spin rules, and through the nudge to the paytable.
 */
#include <gtest/gtest.h>

#include "flagship_data.h"
#include "machine_data/machine_loader.h"
#include "machine_data/paytable_evaluator.h"
#include "machine_data/reel_rules.h"
#include "tiny_machine.h"

namespace bv {
namespace {

using test::flagshipData;

// A draw is halved to give the stop, so 12 becomes 6.0. Draw 14 would be 7 by that sum but gives
// 6.5 on reel 3, the same as 13.
TEST(FlagshipDraw, CoversFifteenValuesAndNeverGivesSeven) {
    const MachineData& d = flagshipData();
    EXPECT_EQ(stopDrawRange(d).min, 0);
    EXPECT_EQ(stopDrawRange(d).maxExclusive, 15);
    EXPECT_EQ(stopFromDraw(d, 0, 0), 0.0);
    EXPECT_EQ(stopFromDraw(d, 1, 1), 0.5);
    EXPECT_EQ(stopFromDraw(d, 2, 12), 6.0);
    EXPECT_EQ(stopFromDraw(d, 2, 13), 6.5);
    EXPECT_EQ(stopFromDraw(d, 2, 14), 6.5);
    EXPECT_THROW((void)stopFromDraw(d, 0, 15), std::out_of_range);
    EXPECT_THROW((void)stopFromDraw(d, 0, -1), std::out_of_range);
    EXPECT_THROW((void)stopFromDraw(d, 3, 0), std::out_of_range);
}

struct BandCase {
    double symbolOdd;
    std::array<double, 3> stops;
};

class FlagshipBand : public testing::TestWithParam<BandCase> {};

TEST_P(FlagshipBand, GivesEveryReelItsIndex) {
    const BandCase& c = GetParam();
    for (int reel = 0; reel < 3; ++reel) {
        // forcedStop returns an optional, and an empty one never equals a number, so a band that
        // left the reel to its draw would fail here.
        EXPECT_EQ(forcedStop(flagshipData(), reel, c.symbolOdd), c.stops[static_cast<std::size_t>(reel)])
            << "symbolOdd " << c.symbolOdd << " reel " << reel + 1;
    }
}

// Bounds are exclusive: symbolOdd 2 is no longer below 2.
INSTANTIATE_TEST_SUITE_P(Machine2, FlagshipBand,
                         testing::Values(BandCase{0, {0, 0, 6}}, BandCase{1, {0, 0, 6}}, BandCase{2, {0, 0, 0}},
                                         BandCase{9, {1, 1, 1}}, BandCase{19, {5, 5, 5}}, BandCase{34, {4, 4, 4}},
                                         BandCase{54, {2, 2, 2}}, BandCase{57, {7, 7, 7}}, BandCase{60, {3, 3, 3}},
                                         BandCase{99, {3, 3, 3}}));

TEST(FlagshipForcing, AppliesBelowOddsFifteenOnly) {
    const MachineData& d = flagshipData();
    EXPECT_TRUE(isForced(d, 0));
    EXPECT_TRUE(isForced(d, 14));
    EXPECT_FALSE(isForced(d, 15));
    // odds 14, symbolOdd 1: 0, 0, 6 whatever was drawn, and that pays 100.
    const std::array<double, 3> forced = {reelStop(d, 0, 9, 14, 1), reelStop(d, 1, 3, 14, 1), reelStop(d, 2, 14, 14, 1)};
    EXPECT_EQ(forced, (std::array<double, 3>{0, 0, 6}));
    EXPECT_EQ(evaluate(d, forced[0], forced[1], forced[2]).pays, 100);
    // odds 15: the random stop draw, whatever symbolOdd is.
    EXPECT_EQ(reelStop(d, 0, 9, 15, 1), 4.5);
    EXPECT_EQ(reelStop(d, 2, 14, 15, 1), 6.5);
}

TEST(FlagshipJackpot, FlashesOnTheListedStopsOfEachReel) {
    const MachineData& d = flagshipData();
    EXPECT_TRUE(isJackpot(d, 0, 0));
    EXPECT_FALSE(isJackpot(d, 0, 6));
    EXPECT_TRUE(isJackpot(d, 1, 0));
    EXPECT_TRUE(isJackpot(d, 2, 0));
    EXPECT_TRUE(isJackpot(d, 2, 6));
    EXPECT_FALSE(isJackpot(d, 2, 0.5));
    // 6 is exact in both float and double, so a stop that has passed through a float still
    // matches.
    EXPECT_TRUE(isJackpot(d, 2, static_cast<double>(6.0f)));
}

TEST(FlagshipFastSpin, NeedsAWildOrTopSymbolOnReelsOneAndTwo) {
    const MachineData& d = flagshipData();
    EXPECT_TRUE(fastSpinDue(d, 1, 0));
    EXPECT_TRUE(fastSpinDue(d, 0, 1));
    EXPECT_FALSE(fastSpinDue(d, 0, 0.5));
    EXPECT_FALSE(fastSpinDue(d, 2, 0));
    EXPECT_FALSE(fastSpinDue(d, 6, 6));
}

TEST(FlagshipFlow, ParametersReadFromData) {
    const MachineData& d = flagshipData();
    EXPECT_EQ(d.loopTop, 1700.0f);
    EXPECT_EQ(d.afterReel3, AfterReel3::Paytable);
    EXPECT_EQ(d.tail, WinTail::Flagship);
    EXPECT_EQ(d.wheelSymbolId, 7);
    EXPECT_TRUE(d.nudge.empty());
    EXPECT_EQ(nudgedStop(d, 0.5), 0.5);
}

class TinyMachine : public testing::Test {
protected:
    MachineData data = parseMachineData(test::tinyMachineJson().dump(), "tiny.json");
};

// The draw has first -1 and count 5, so it runs from -1 to 3 and the stops from -0.5 to 1.5. With
// two symbols on a strip, 2 is already past the end.
TEST_F(TinyMachine, DrawStartsBelowZero) {
    EXPECT_EQ(stopFromDraw(data, 0, -1), -0.5);
    EXPECT_EQ(stopFromDraw(data, 0, 3), 1.5);
    EXPECT_TRUE(isStopOnStrip(data, -0.5));
    EXPECT_FALSE(isStopOnStrip(data, 2));
}

// symbolOdd 10 is below 50, where reels 1 and 2 say draw and reel 3 says 1. For reel 1 forcedStop
// gives nullopt and reelStop falls back to draw 3, which is 1.5. symbolOdd 50 reaches the last
// band, which has no bound.
TEST_F(TinyMachine, BandMayLeaveAReelToItsDraw) {
    EXPECT_EQ(forcedStop(data, 0, 10), std::nullopt);
    EXPECT_EQ(forcedStop(data, 2, 10), 1.0);
    EXPECT_EQ(reelStop(data, 0, 3, 5, 10), 1.5);
    EXPECT_EQ(reelStop(data, 2, 3, 5, 10), 1.0);
    EXPECT_EQ(reelStop(data, 0, 3, 5, 50), 0.0);
}

TEST_F(TinyMachine, NudgeMovesListedStopsBeforeThePaytable) {
    EXPECT_EQ(nudgedStop(data, -0.5), 0.0);
    EXPECT_EQ(nudgedStop(data, 0.5), 0.5);
    // evaluate applies the nudge itself, so it takes the stops as drawn and reports the moved
    // ones.
    const Evaluation e = evaluate(data, -0.5, 1.5, 0.5);
    EXPECT_EQ(e.stops, (std::array<double, 3>{0, 1, 0.5}));
    EXPECT_EQ(e.pays, 10);  // W, W (stop 1 of reel 2 reads as the wild), blank
}

TEST_F(TinyMachine, PictureNumbersAndCoinOnlyMark) {
    const Evaluation e = evaluate(data, 1, 0.5, 1.5);  // A, blank, B after the nudge of reel 3
    EXPECT_EQ(e.ids, (std::array<int, 3>{1, 0, 9}));
    EXPECT_EQ(e.pays, 0);
    const Evaluation two = evaluate(data, 1, 0.5, 0);  // A, blank, A
    EXPECT_EQ(two.pays, 2);
    EXPECT_TRUE(two.coin);
    EXPECT_FALSE(two.overlay);
    // The highlight setting is all, so the blank on reel 2 lights up too.
    EXPECT_EQ(two.highlight, (std::array<bool, 3>{true, true, true}));
}

}  // namespace
}  // namespace bv
