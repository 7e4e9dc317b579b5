#pragma once
// A world on an in-memory store, a virtual wall clock and a recording audio device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/memory_settings_store.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace bv::test {

struct WorldHarness {
    MemorySettingsStore store;
    VirtualWallClock clock;
    RecordingAudioDevice audio;
    World world{store, clock, audio};

    /// Run whole frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
};

class WorldTest : public ::testing::Test, protected WorldHarness {};

/// A component that records its hooks into a shared list, as "name:hook".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& out, std::string name) : out_(out), name_(std::move(name)) {}
    void start() override { out_.push_back(name_ + ":start"); }
    void onEnable() override { out_.push_back(name_ + ":enable"); }
    void onDisable() override { out_.push_back(name_ + ":disable"); }
    void update() override { out_.push_back(name_ + ":update"); }
    void onDestroy() override { out_.push_back(name_ + ":destroy"); }

    using Component::startRoutine;

private:
    std::vector<std::string>& out_;
    std::string name_;
};

}  // namespace bv::test
