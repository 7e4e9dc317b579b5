// Where the reels of machines 13 to 16 stop and what their stops set off: the random stop
// draw, the band table, the jackpot lights and the fast spin, as each machine's data says.
#include <gtest/gtest.h>

#include <string>

#include "machine_data/reel_rules.h"
#include "shipped_machine.h"

namespace bv {
namespace {

using test::shippedMachine;

struct StopCase {
    const char* what;
    const char* machine;
    // odds decides whether the band table applies at all, and symbolOdd then picks the band; with
    // odds 99 symbolOdd has no effect.
    double odds, symbolOdd;
    std::array<int, 3> draws;  // the random stop draw of each reel (always drawn)
    std::array<double, 3> stops;
    std::array<bool, 3> jackpot;
    bool fastSpin;
};

class LateMachineStops : public testing::TestWithParam<StopCase> {};

// The jackpot and fast spin checks get the stops just computed, before any nudge, so a wrong stop
// can fail several expectations at once. Exact comparison of doubles works because halves have no
// rounding error.
TEST_P(LateMachineStops, FollowTheDrawOrTheBands) {
    const StopCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // The data stays in a static map, so the reference remains valid and later cases with the same
    // machine don't load it again.
    const MachineData& d = shippedMachine(c.machine);
    std::array<double, 3> stops{};
    std::array<bool, 3> jackpot{};
    for (int r = 0; r < 3; ++r) {
        const auto i = static_cast<std::size_t>(r);
        stops[i] = reelStop(d, r, c.draws[i], c.odds, c.symbolOdd);
        jackpot[i] = isJackpot(d, r, stops[i]);
    }
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(jackpot, c.jackpot);
    // Reel 3 has no say: the stops of reels 1 and 2 alone decide how it spins.
    EXPECT_EQ(fastSpinDue(d, stops[0], stops[1]), c.fastSpin);
}

// Band bounds are exclusive. On machine13 symbolOdd 70 is below 73: draws -1 and 9 give -0.5 and
// 4.5, and the band puts reel 3 on 7 in place of its draw 0. symbolOdd 73 falls through to the
// final band, 2, 2, 2.
INSTANTIATE_TEST_SUITE_P(
    Machines13To16, LateMachineStops,
    testing::Values(
        StopCase{"13: draw -1 is stop -0.5, a blank that flashes nothing", "machine13", 99, 0, {-1, 0, 14}, {-0.5, 0, 7},
                 {false, true, false}, false},
        // 0.5 is still a blank when reel 2 stops; the nudge pass turns it into a wild later.
        StopCase{"13: 0.5 and 0 start no fast spin", "machine13", 99, 0, {1, 0, 2}, {0.5, 0, 1}, {false, true, false},
                 false},
        StopCase{"13: wild and symbol 1 spin reel 3 fast", "machine13", 99, 0, {0, 2, 4}, {0, 1, 2}, {true, false, false},
                 true},
        StopCase{"13: band below 73 sets reel 3 on K and leaves reels 1 and 2 to the draw", "machine13", 14, 70,
                 {-1, 9, 0}, {-0.5, 4.5, 7}, {false, false, false}, false},
        StopCase{"13: band below 5", "machine13", 14, 4, {3, 3, 3}, {0, 0, 0}, {true, true, true}, true},
        StopCase{"13: final band", "machine13", 0, 73, {3, 3, 3}, {2, 2, 2}, {false, false, false}, false},
        StopCase{"14: odds 0 still gives the random draw", "machine14", 0, 0, {14, 3, 7}, {7, 1.5, 3.5},
                 {false, false, false}, false},
        StopCase{"14: wilds flash every reel", "machine14", 50, 50, {0, 0, 0}, {0, 0, 0}, {true, true, true}, true},
        StopCase{"15: band below 5 gives the x3 wilds", "machine15", 14, 3, {1, 1, 1}, {6, 6, 6}, {true, true, true}, true},
        StopCase{"15: the x2 wild flashes and counts for the fast spin", "machine15", 99, 0, {6, 12, 6}, {3, 6, 3},
                 {true, true, true}, true},
        StopCase{"15: symbol 5 does not", "machine15", 99, 0, {10, 2, 8}, {5, 1, 4}, {false, false, false}, false},
        StopCase{"15: band below 60 is the wheel", "machine15", 0, 59, {0, 0, 0}, {7, 7, 7}, {false, false, false}, false},
        StopCase{"16: draw 16 is stop 8, the ninth symbol", "machine16", 99, 0, {16, 16, 16}, {8, 8, 8},
                 {false, false, false}, false},
        // Reel 1's 6 pays as symbol 4 yet flashes and counts for the fast spin.
        StopCase{"16: band below 5 is 6 6 6: three flashes and a fast spin", "machine16", 14, 3, {0, 0, 0}, {6, 6, 6},
                 {true, true, true}, true},
        StopCase{"16: band below 17 is the ninth symbol", "machine16", 14, 16, {0, 0, 0}, {8, 8, 8},
                 {false, false, false}, false},
        StopCase{"16: 1 and 6 spin reel 3 fast", "machine16", 99, 0, {2, 12, 15}, {1, 6, 7.5}, {false, true, false},
                 true}));

struct DrawCase {
    const char* machine;
    int min, maxExclusive;
    bool forced;  // whether any odds forces the outcome
};

class LateMachineDraw : public testing::TestWithParam<DrawCase> {};

// Every draw must give exactly its half, unlike the flagship, where 14 gives 6.5 on reel 3.
// Machine13 runs from -1 to 14, so its stops go from -0.5 to 7. The loop checks reel 3.
TEST_P(LateMachineDraw, CoversItsStripWithoutReplacement) {
    const DrawCase& c = GetParam();
    const MachineData& d = shippedMachine(c.machine);
    EXPECT_EQ(stopDrawRange(d).min, c.min);
    EXPECT_EQ(stopDrawRange(d).maxExclusive, c.maxExclusive);
    for (int r = c.min; r < c.maxExclusive; ++r) EXPECT_EQ(stopFromDraw(d, 2, r), r * 0.5) << c.machine << " " << r;
    // Forcing applies to odds below a threshold, so a machine that leaves 0 unforced forces no
    // higher odds either.
    EXPECT_EQ(isForced(d, 0), c.forced);
    EXPECT_FALSE(isForced(d, 15));
}

// The upper bound is one past the last draw: 17 for machine16 makes 16 the largest, which is stop
// 8, one symbol further than machine14's 7.
INSTANTIATE_TEST_SUITE_P(Machines13To16, LateMachineDraw,
                         testing::Values(DrawCase{"machine13", -1, 15, true}, DrawCase{"machine14", 0, 15, false},
                                         DrawCase{"machine15", 0, 15, true}, DrawCase{"machine16", 0, 17, true}));

}  // namespace
}  // namespace bv
