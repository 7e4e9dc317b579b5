// Timed routines: start, waits on game and real time, order within a frame, and kills.
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace bv::test {
namespace {

// Gives each test one visible owner to start routines on, and a trace in which the routines note
// when and in what order they ran.
class RoutineTest : public WorldTest {
protected:
    void SetUp() override { owner = &world.createRoot("owner").addComponent<Recorder>(hooks, "owner"); }
    std::vector<std::string> hooks;
    std::vector<std::string> trace;
    Recorder* owner = nullptr;

    // Game time as a frame number, at 60 frames a second: 0.7 s gives "42". Rounding matters, as a
    // summed time can lie just below the whole number and a plain cast would then give 41.
    std::string at() const { return std::to_string(static_cast<int>(std::lround(world.time() * 60))); }
};

TEST_F(RoutineTest, RunsToItsFirstWaitInsideTheStartCall) {
    bool flag = false;
    // The captures live in the lambda and not in the coroutine, so the lambda must be kept in a
    // variable for as long as its routine can be resumed. The other tests here do the same.
    auto r = [&]() -> Routine {
        flag = true;  // a routine may test and set a flag before its first wait
        co_await waitSeconds(1);
        trace.push_back("after");
    };
    owner->startRoutine(r());
    EXPECT_TRUE(flag);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, ResumesOnTheFirstFrameWhoseTimeReachesTheWakeUp) {
    // Each wait is a whole number of frames (42, 18 and 18), so a wake-up missed by a rounding
    // error would show up as a later frame, such as a@43.
    auto r = [&]() -> Routine {
        co_await waitSeconds(0.7);
        trace.push_back("a@" + at());
        co_await waitSeconds(0.3);
        trace.push_back("b@" + at());
        co_await waitSeconds(0.3);
        trace.push_back("c@" + at());
    };
    owner->startRoutine(r());
    frames(100);
    // 0.7 s, 1.0 s and 1.3 s are frames 42, 60 and 78 at 60 frames a second.
    EXPECT_EQ(trace, (std::vector<std::string>{"a@42", "b@60", "c@78"}));
}

TEST_F(RoutineTest, ZeroWaitResumesOnTheNextFrameNotTheSame) {
    int resumed = 0;
    // If a zero wait resumed within the same frame, this loop would never let the frame end.
    auto r = [&]() -> Routine {
        for (;;) {
            co_await waitSeconds(0);
            ++resumed;
        }
    };
    owner->startRoutine(r());
    frames(3);
    EXPECT_EQ(resumed, 3);
}

TEST_F(RoutineTest, DueRoutinesResumeInWakeOrderThenSuspensionOrder) {
    // The name is taken by value: it is read after the wait, when the caller's text is long gone.
    auto r = [&](std::string name, double wait) -> Routine {
        co_await waitSeconds(wait);
        trace.push_back(name);
    };
    // The latest wake-up is started first, so plain start order would give a different trace.
    owner->startRoutine(r("late", 0.010));
    owner->startRoutine(r("first", 0.005));
    owner->startRoutine(r("second", 0.005));
    frames(1);  // all three are due in the first frame (1/60 s)
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(RoutineTest, DueGameAndRealTimeRoutinesResumeInOneWakeOrder) {
    auto r = [&](std::string name, Wait w) -> Routine {
        co_await w;
        trace.push_back(name);
    };
    // Both clocks run alike here, as no time scale is set, so the numbers (milliseconds) compare
    // directly. The two sixes form the tie.
    owner->startRoutine(r("game 2", waitSeconds(0.002)));
    owner->startRoutine(r("real 4", waitRealSeconds(0.004)));
    owner->startRoutine(r("game 6", waitSeconds(0.006)));
    owner->startRoutine(r("real 1", waitRealSeconds(0.001)));
    owner->startRoutine(r("real 6", waitRealSeconds(0.006)));
    frames(1);  // all are due in the first frame; a tie goes to the earlier suspension
    EXPECT_EQ(trace, (std::vector<std::string>{"real 1", "game 2", "real 4", "game 6", "real 6"}));
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTheTimeScale) {
    auto r = [&](std::string name, Wait w) -> Routine {
        co_await w;
        trace.push_back(name + "@" + std::to_string(static_cast<int>(std::lround(world.realTime() * 60))));
    };
    // At half speed one game second takes two real ones, hence frame 120 against frame 60. Both
    // are stamped in real time.
    world.setTimeScale(0.5);
    owner->startRoutine(r("game", waitSeconds(1)));
    owner->startRoutine(r("real", waitRealSeconds(1)));
    frames(130);
    EXPECT_EQ(trace, (std::vector<std::string>{"real@60", "game@120"}));
}

TEST_F(RoutineTest, AKilledRoutineIsNeverResumedEvenWhenAlreadyDue) {
    RoutineId victim;
    auto killer = [&]() -> Routine {
        co_await waitSeconds(0.01);
        owner->stopRoutine(victim);  // both are due in the same frame; the victim comes second
        trace.push_back("killer");
    };
    auto target = [&]() -> Routine {
        co_await waitSeconds(0.01);
        trace.push_back("victim");
    };
    // The killer starts first and so resumes first on the equal wake-up time. It reads the
    // victim's id only after its wait, by which time the next line has set it.
    owner->startRoutine(killer());
    victim = owner->startRoutine(target());
    // The second frame shows that the victim was not merely put off.
    frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"killer"}));
    EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineId self;
    auto r = [&]() -> Routine {
        co_await waitSeconds(0.01);
        // The code after this call still runs, since a routine can only be left at a wait. Five
        // frames go well past the second wait, so "never" would have been noted.
        owner->stopRoutine(self);
        trace.push_back("still runs to the wait");
        co_await waitSeconds(0.01);
        trace.push_back("never");
    };
    self = owner->startRoutine(r());
    frames(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"still runs to the wait"}));
}

TEST_F(RoutineTest, ARoutineRestartingItselfKeepsRunning) {
    // The count-up pattern: each step starts the next one and ends.
    int steps = 0;
    // The routine refers to itself by this variable, which therefore needs a named type and must
    // outlive all the steps.
    std::function<Routine()> step = [&]() -> Routine {
        co_await waitSeconds(0.1);
        if (++steps < 5) owner->startRoutine(step());
    };
    owner->startRoutine(step());
    // Five waits of 0.1 s take about 30 frames, and 40 leave room to spare.
    frames(40);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    auto r = [&]() -> Routine {
        co_await waitSeconds(0.5);
        trace.push_back("resumed");
    };
    owner->startRoutine(r());
    // Destroyed long before the wake-up at frame 30. The owner pointer must not be used after
    // this.
    world.destroy(owner->gameObject());
    frames(60);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, HidingTheOwnerEndsItsRoutines) {
    auto r = [&]() -> Routine {
        co_await waitSeconds(0.5);
        trace.push_back("resumed");
    };
    owner->startRoutine(r());
    // Hidden and shown again with no frame between: the routine ends all the same, and showing the
    // owner does not bring it back.
    owner->gameObject().setActive(false);
    owner->gameObject().setActive(true);
    frames(60);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, AnExceptionInARoutineReachesTheFrameThatResumedIt) {
    auto r = []() -> Routine {
        co_await waitSeconds(0.01);
        throw std::runtime_error("boom");
    };
    owner->startRoutine(r());
    EXPECT_THROW(frames(1), std::runtime_error);
    // The routine that threw is removed as well and does not stay behind as a live one.
    EXPECT_EQ(world.scheduler().liveCount(), 0u);
}

}  // namespace
}  // namespace bv::test
