// What follows the stop of reel 3 when a machine's data says so: the paytable at once (the
// flagship), an evaluation routine 0.3 s later (machine4), or the nudge pass (machine1).
#include <fstream>
#include <sstream>

#include "machines/controller_fixture.h"
#include "machine_data/machine_data_cache.h"
#include "machine_data/machine_loader.h"

namespace bv::test {
namespace {

// Draw values: stop = r / 2.
constexpr int kStop2 = 4, kStop4 = 8, kStop5 = 10, kHalf05 = 1, kHalf25 = 5, kHalf35 = 7, kHalf15 = 3;

class AfterReel3 : public ControllerTest {
protected:
    /// Game time from the stop of reel 3 to the payout line.
    double payoutDelay(const std::string& expectedLine) {
        run(1.3);
        const double stoppedAt = world.time();
        for (int frame = 0; frame < 300; ++frame) {
            for (auto& line : world.log().takeNew())
                if (line.text == expectedLine) return world.time() - stoppedAt;
            world.step(1.0 / 60.0);
        }
        return -1;
    }
};

TEST_F(AfterReel3, TheEvaluationRoutineWaitsThreeTenths) {
    setBalance(1000);
    build({.type = "machine4", .rules = {}, .withAdManager = false});
    spinDrawing(kStop2, kStop4, kStop5);
    EXPECT_NEAR(payoutDelay("2<>4<>5"), 0.3, 1e-6);
    run(1.5);
    EXPECT_EQ(balance(), 1000);  // 1 x 3 back
}

TEST_F(AfterReel3, BetweenReelThreesStopAndThePayoutTheSpinIsBeingEvaluated) {
    for (const char* type : {"machine4", "machine1"}) {
        SCOPED_TRACE(type);
        setBalance(1000);
        build({.type = type, .rules = {}, .withAdManager = false});
        spinDrawing(kStop2, kStop4, kStop5);
        run(1.3 + 0.2);  // the routine pays 0.3 s after the stop, the nudge pass 0.6 s
        EXPECT_EQ(machine->spinPhase(), SpinPhase::Evaluation);
        run(1.5);
        EXPECT_EQ(machine->spinPhase(), SpinPhase::Idle) << "paid and counted";
    }
}

struct NudgeCase {
    const char* what;
    int r1, r2, r3;
    const char* line;
    double delay;
};

TEST_F(AfterReel3, TheNudgePassMovesHalfStopsThenPays) {
    setBalance(1000);
    build({.type = "machine1", .rules = {}, .withAdManager = false});
    const std::vector<NudgeCase> cases{
        {"nothing listed: paid 0.6 s after the stop", kStop2, kStop4, kStop5, "2<>4<>5", 0.6},
        {"all three nudged: 0.4 + 0.5 + 0.5 + 0.2", kHalf05, kHalf25, kHalf35, "1<>2<>3", 1.6},
        {"only reel 3: no extra wait", kStop2, kStop4, kHalf25, "2<>4<>2", 0.6},
        {"a half stop not listed stays a blank", kHalf15, kStop4, kStop5, "1.5<>4<>5", 0.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.log().takeNew();
        spinDrawing(c.r1, c.r2, c.r3);
        EXPECT_NEAR(payoutDelay(c.line), c.delay, 1e-6);
        run(2.0);
    }
}

TEST_F(AfterReel3, TheNudgeSlidesTheReelByHalfASymbol) {
    setBalance(1000);
    build({.type = "machine1", .rules = {}, .withAdManager = false});
    spinDrawing(kHalf05, kStop4, kStop5);
    run(1.3 + 0.4 + 0.6);
    EXPECT_FLOAT_EQ(world.find("reel1")->transform().localPosition.y, 200.0f);
    EXPECT_DOUBLE_EQ(machine->reel1Id, 1.0);
}

}  // namespace
}  // namespace bv::test
