// Lazily stepped tweens change nothing the game does: two flagship worlds with the same seed,
// one stepping every tween every frame, play the same thousands of spins in fast-forward and
// hold the same state (every object's shown flag, transform, image, text and button) after
// every frame, or at every spin's end where the loops stay unread for a whole spin.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "session/game_components.h"
#include "session/session.h"
#include "machines/machine_controller.h"
#include "player/balance.h"
#include "player/player_keys.h"
#include "runtime/memory_settings_store.h"
#include "runtime/scene_loader.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace bv::test {
namespace {

struct Flagship {
    MemorySettingsStore store;
    VirtualWallClock clock;
    RecordingAudioDevice audio;
    ComponentFactories components;
    // The world is built from the store, clock and audio device, so those members must stay
    // declared above it: members are constructed in declaration order and destroyed in reverse.
    World world{store, clock, audio};
    MachineController* machine = nullptr;
    GameObject* spinBtn = nullptr;

    Flagship(bool lazy, std::uint64_t seed) {
        world.log().capture(false);
        world.tweens().setLazy(lazy);
        registerGameComponents(components);
        registerSceneFiles(world, components, assetDirectory());
        // Seeding comes before the scene loads, so anything drawn while loading or in the first
        // step is the same in both worlds.
        world.random().seed(seed);
        world.loadSceneNow("machine2");
        world.step(0);
        machine = world.find("machine2")->component<MachineController>();
        spinBtn = world.find("spinBtn");
    }

    // Each spin starts from the same balance, diamond count and spin count, so thousands of spins
    // can neither run out of credits nor build up a total.
    void press() {
        writeBalance(store, 1'000'000);
        store.setInt(keys::kDiamond, 1);
        machine->totalSpin = 0;
        machine->spinReel();
    }
    // The spin button serves as the end-of-spin signal: a spin counts as under way for as long as
    // the button can't be pressed.
    [[nodiscard]] bool spinning() const { return !spinBtn->button()->interactable; }
};

// FNV-1a over raw bytes: xor, then multiply, so the order of the calls matters as much as the
// values.
void mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}
// Hashes the bit pattern without any tolerance, so even 0.0 and -0.0 count as different.
void mixFloat(std::uint64_t& h, float v) { mix(h, &v, sizeof v); }

std::uint64_t stateHash(World& world) {
    std::uint64_t h = 14695981039346656037ull;
    world.forEachObject([&](GameObject& o) {
        mix(h, o.name().data(), o.name().size());
        const bool shown = o.activeSelf();
        mix(h, &shown, 1);
        const Transform& t = o.transform();
        for (float v : {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localScale.x, t.localScale.y,
                        t.localScale.z, t.rotation, t.size.x, t.size.y})
            mixFloat(h, v);
        if (const Image* image = o.image()) {
            for (float v : {image->color.r, image->color.g, image->color.b, image->color.a, image->fillAmount}) mixFloat(h, v);
            mix(h, image->sprite.data(), image->sprite.size());
        }
        if (const Text* text = o.text()) mix(h, text->text.data(), text->text.size());
        if (const Button* b = o.button()) mix(h, &b->interactable, 1);
    });
    return h;
}

struct Case {
    const char* name;
    // True hashes both worlds after each frame; false reads the objects only once the spin is
    // over, so skipped tween steps have to be caught up over a whole spin.
    bool everyFrame;
    int spins;
};

class LazyTweens : public ::testing::TestWithParam<Case> {};

TEST_P(LazyTweens, LeaveTheFlagshipAsFrameByFrameSteppingDoes) {
    const Case c = GetParam();
    Flagship eager(false, 11), lazy(true, 11);
    for (int spin = 0; spin < c.spins; ++spin) {
        eager.press();
        lazy.press();
        // Runs until both worlds are done, so a spin that ends earlier in one of them still gets
        // compared.
        for (int frame = 0; eager.spinning() || lazy.spinning(); ++frame) {
            ASSERT_LT(frame, 10000) << "spin " << spin << " never ended";
            const auto wakeEager = eager.world.nextWakeIn();
            const auto wakeLazy = lazy.world.nextWakeIn();
            ASSERT_EQ(wakeEager, wakeLazy) << "spin " << spin << ", frame " << frame;
            // Jumps straight to the next wake time: a wake in 0.1 s gives one step of 0.1. No
            // wake, or one at 0, gives 1e-6 instead, so time still moves forward. Both worlds take
            // the same step, their wake times having just been found equal.
            const double dt = wakeEager && *wakeEager > 1e-6 ? *wakeEager : 1e-6;
            eager.world.step(dt);
            lazy.world.step(dt);
            if (c.everyFrame) {
                ASSERT_EQ(stateHash(eager.world), stateHash(lazy.world)) << "spin " << spin << ", frame " << frame;
            }
        }
        ASSERT_EQ(stateHash(eager.world), stateHash(lazy.world)) << "after spin " << spin;
        // The balance lives in the store, outside the hashed objects, and is compared as its
        // stored text.
        ASSERT_EQ(eager.store.getString(keys::kBalanceDouble), lazy.store.getString(keys::kBalanceDouble));
    }
}

INSTANTIATE_TEST_SUITE_P(Flagship, LazyTweens,
                         ::testing::Values(Case{"EveryFrame", true, 2000}, Case{"AtSpinEnds", false, 3000}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bv::test
