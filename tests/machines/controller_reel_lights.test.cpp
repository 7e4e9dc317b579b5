// Machines 5, 7, 8 and 9 to 12 on rigged stops: which stops flash a reel's jackpot light, and
// which stops of reels 1 and 2 make reel 3 spin fast.
#include "machines/controller_fixture.h"

namespace bv::test {
namespace {

/// The draw value of a stop index.
int drawOf(double stop) { return static_cast<int>(stop * 2); }
// Given as a stop, not as a draw value: drawOf turns it into 5. Doubling a half stop gives a whole
// number, so its cast to int loses nothing.
constexpr double kBlank = 2.5;

struct JackpotCase {
    const char* machine;
    int reel;  ///< 1 to 3
    double stop;
    bool flashes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// JackpotCase. It names the case in failure messages.
void PrintTo(const JackpotCase& c, std::ostream* os) { *os << c.machine << " reel " << c.reel << " at " << c.stop; }

class JackpotLight : public ControllerTest, public testing::WithParamInterface<JackpotCase> {};

// The two other reels stop on a blank, so the light depends on the stop under test alone.
TEST_P(JackpotLight, FlashesOnTheMachinesJackpotStops) {
    const JackpotCase& c = GetParam();
    setBalance(1000);
    build({.type = c.machine, .rules = {}, .withAdManager = false});
    std::array<double, 3> stops{kBlank, kBlank, kBlank};
    stops[static_cast<std::size_t>(c.reel - 1)] = c.stop;
    world.random().rig({99, 0, drawOf(stops[0]), drawOf(stops[1]), drawOf(stops[2]), 0});
    machine->spinReel();
    // The reels stop 0.3 s apart, at 0.7, 1.0 and 1.3 s, so the light is read at 0.8, 1.1 or 1.4
    // s. A later look could find it faded out.
    run(0.7 + 0.3 * (c.reel - 1) + 0.1);  // halfway up the light's fade
    const std::string light = "jackpotLight" + std::to_string(c.reel);
    EXPECT_EQ(world.find(light)->image()->color.a > 0.1f, c.flashes);
}

// The same stop differs between machines: 6 on reel 3 flashes on machine9 but not on machine10,
// where 0 does.
INSTANTIATE_TEST_SUITE_P(
    Machines, JackpotLight,
    testing::Values(JackpotCase{"machine5", 1, 0, true}, JackpotCase{"machine5", 2, 6, false},
                    JackpotCase{"machine5", 3, 6, true}, JackpotCase{"machine5", 3, 7, false},
                    JackpotCase{"machine7", 1, 6, false}, JackpotCase{"machine7", 2, 6, true},
                    JackpotCase{"machine7", 3, 6, true}, JackpotCase{"machine8", 1, 6, false},
                    JackpotCase{"machine8", 2, 6, true}, JackpotCase{"machine8", 3, 0, true},
                    JackpotCase{"machine9", 2, 6, false}, JackpotCase{"machine9", 3, 6, true},
                    JackpotCase{"machine10", 3, 6, false}, JackpotCase{"machine10", 3, 0, true},
                    JackpotCase{"machine11", 1, 0, true}, JackpotCase{"machine12", 2, 0, true},
                    JackpotCase{"machine12", 3, 6, false}));

struct FastSpinCase {
    const char* machine;
    double reel1, reel2;
    bool fast;
};

void PrintTo(const FastSpinCase& c, std::ostream* os) { *os << c.machine << " " << c.reel1 << ", " << c.reel2; }

class FastSpin : public ControllerTest, public testing::WithParamInterface<FastSpinCase> {};

TEST_P(FastSpin, FollowsReelsOneAndTwo) {
    const FastSpinCase& c = GetParam();
    setBalance(1000);
    build({.type = c.machine, .rules = {}, .withAdManager = false});
    // Reel 3's first draw 5 (2.5); after a fast spin it draws again: 7 (3.5).
    world.random().rig({99, 0, drawOf(c.reel1), drawOf(c.reel2), 5, 7, 0});
    machine->spinReel();
    run(1.4);
    // An ordinary reel 3 has stopped at 1.3 s and reads 2.5; a fast one still holds 0. Half stops
    // are exact in a double, so comparing with == is sound.
    EXPECT_EQ(machine->reel3Id, c.fast ? 0 : 2.5);  // not yet stopped while it spins fast
    // Long enough for the fast spin to end. Reel 3 then shows the second draw, 3.5, which an
    // ordinary spin never takes for it.
    run(4.0);
    EXPECT_EQ(machine->reel3Id, c.fast ? 3.5 : 2.5);
}

// Reel 2 can decide alone: on machine7 with reel 1 at 0, stop 1 brings the fast spin and stop 6
// does not.
INSTANTIATE_TEST_SUITE_P(
    Machines, FastSpin,
    testing::Values(FastSpinCase{"machine5", 1, 0, true}, FastSpinCase{"machine5", 0, 0.5, false},
                    FastSpinCase{"machine7", 0, 6, false}, FastSpinCase{"machine7", 0, 1, true},
                    FastSpinCase{"machine8", 6, 0, false}, FastSpinCase{"machine9", 1, 1, true},
                    FastSpinCase{"machine10", 0, 1, true}, FastSpinCase{"machine11", 2, 0, false},
                    FastSpinCase{"machine12", 0, 0, true}));

}  // namespace
}  // namespace bv::test
