// The spin sound lasts exactly as long as the reels turn: a loop started with the spin and
// stopped in the frame the last reel stops, after a plain spin, a fast spin, in automatic
// spinning and on a template machine; a scene left mid-spin takes the loop with it.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "session/game_components.h"
#include "session/session.h"
#include "machines/machine_controller.h"
#include "player/balance.h"
#include "runtime/memory_settings_store.h"
#include "runtime/scene_loader.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace bv::test {
namespace {

/// Notes every start and stop with the world's game time and the clip's name.
class TimedAudio : public AudioDevice {
public:
    struct Event {
        double t;
        bool start;
        std::string clip;
        bool loop;
    };
    void play(ObjectHandle source, const std::string& clip, bool loop, float) override {
        clipOf_[source] = clip;
        events.push_back({world->time(), true, clip, loop});
    }
    void stop(ObjectHandle source) override { events.push_back({world->time(), false, clipOf_[source], false}); }
    void setMasterVolume(float) override {}

    /// (start, stop) of each run of `clip`; a stop of -1 when it never stopped.
    std::vector<std::pair<double, double>> spans(const std::string& clip) const {
        std::vector<std::pair<double, double>> out;
        for (const Event& e : events) {
            if (e.clip != clip) continue;
            if (e.start) out.push_back({e.t, -1});
            else if (!out.empty() && out.back().second < 0) out.back().second = e.t;
        }
        return out;
    }
    /// Times `clip` was started.
    std::vector<double> starts(const std::string& clip) const {
        std::vector<double> out;
        for (const Event& e : events)
            if (e.start && e.clip == clip) out.push_back(e.t);
        return out;
    }

    const World* world = nullptr;
    std::vector<Event> events;

private:
    std::unordered_map<ObjectHandle, std::string> clipOf_;
};

constexpr double kFrame = 1.0 / 60.0;

struct Machine {
    MemorySettingsStore store;
    VirtualWallClock clock;
    TimedAudio audio;
    ComponentFactories components;
    World world{store, clock, audio};
    MachineController* controller = nullptr;

    explicit Machine(const std::string& scene) {
        audio.world = &world;
        world.log().capture(false);
        registerGameComponents(components);
        registerSceneFiles(world, components, assetDirectory());
        writeBalance(store, 1'000'000);
        store.setString("soundStatus", "on");
        world.random().seed(5);
        world.loadSceneNow(scene);
        world.step(kFrame);
        controller = world.find(scene)->component<MachineController>();
    }
    void run(double seconds) {
        const double end = world.time() + seconds;
        while (world.time() < end - 1e-9) world.step(kFrame);
    }
    /// Times the reel-end thump played (each reel's stop, and the fast spin's second one).
    std::vector<double> thumps() const { return audio.starts("reel_end"); }
};

TEST(SpinSoundSpan, TheLoopEndsInTheFrameTheLastReelStops) {
    struct Case {
        const char* name;
        std::vector<int> rig;  // odds, symbolOdd, then the reel stop draws
        double turn;           // seconds from the press to the last reel's stop
    };
    const Case cases[] = {
        {"losing spin", {99, 0, 1, 1, 1}, 1.3},
        {"small win", {50, 50, 6, 6, 6}, 1.3},
        // Reels 1 and 2 on the top symbol and the wild: reel 3 turns 4 s more.
        {"fast spin", {99, 0, 2, 0, 8, 6}, 5.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m("machine2");
        m.world.random().rig(c.rig);
        const double pressed = m.world.time();
        m.controller->spinReel();
        m.run(c.turn + 3);
        const auto spans = m.audio.spans("spin");
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_TRUE(m.audio.events.front().loop) << "a clip of its own length could not follow the turn";
        EXPECT_DOUBLE_EQ(spans[0].first, pressed);
        EXPECT_NEAR(spans[0].second, pressed + c.turn, kFrame);
        ASSERT_FALSE(m.thumps().empty());
        EXPECT_DOUBLE_EQ(spans[0].second, m.thumps().back()) << "the whirr ends with the last reel's thump";
    }
}

TEST(SpinSoundSpan, EverySpinOfAnAutomaticRunHasItsOwnLoop) {
    Machine m("machine2");
    for (int i = 0; i < 4; ++i) m.world.random().rig({99, 0, 1, 1, 1});
    m.controller->autoSpin = true;
    m.controller->spinReel();
    m.run(4 * 2.5);
    m.controller->stopAutoSpin();
    m.run(3);
    const auto spans = m.audio.spans("spin");
    ASSERT_GE(spans.size(), 3u);
    for (const auto& [start, stop] : spans) {
        EXPECT_NEAR(stop - start, 1.3, kFrame) << "spin started at " << start;
    }
    for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_GT(spans[i].first, spans[i - 1].second);
}

TEST(SpinSoundSpan, TemplateMachinesEndTheLoopAtTheirLastStopToo) {
    Machine m("machine3");
    for (int spin = 0; spin < 12; ++spin) {
        m.controller->spinReel();
        m.run(9);  // past a fast spin and a coin burst
    }
    const auto spans = m.audio.spans("spin");
    ASSERT_EQ(spans.size(), 12u);
    const auto thumps = m.thumps();
    for (const auto& [start, stop] : spans) {
        SCOPED_TRACE(start);
        const double turn = stop - start;
        EXPECT_TRUE(std::abs(turn - 1.3) < kFrame || std::abs(turn - 5.3) < kFrame) << turn;
        EXPECT_NE(std::find(thumps.begin(), thumps.end(), stop), thumps.end());
    }
}

TEST(SpinSoundSpan, LeavingTheSceneMidSpinStopsTheLoop) {
    Machine m("machine2");
    m.world.random().rig({99, 0, 1, 1, 1});
    m.controller->spinReel();
    m.run(0.5);
    m.world.loadScene("lobby");
    m.run(0.5);
    const auto spans = m.audio.spans("spin");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_GT(spans[0].second, 0) << "the loop would sound on in the lobby";
    EXPECT_LT(spans[0].second, spans[0].first + 0.6);
}

}  // namespace
}  // namespace bv::test
