// Scene descriptions: any text builds a scene or is refused with an error, and a scene that
// builds runs its first frames.
#include "session/game_components.h"
#include "fuzz_target.h"
#include "runtime/memory_settings_store.h"
#include "runtime/scene_loader.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bv::ComponentFactories components = [] {
        bv::ComponentFactories r;
        bv::registerGameComponents(r);
        return r;
    }();
    bv::MemorySettingsStore store;
    bv::VirtualWallClock clock;
    bv::RecordingAudioDevice audio;
    bv::World world(store, clock, audio);
    world.log().capture(false);
    try {
        bv::buildSceneFromText(world, components, std::string(bv::fuzz::text(data, size)), "fuzz.json");
    } catch (const std::exception&) {
        return 0;
    }
    try {
        world.advance(0.5, 1.0 / 60.0);
    } catch (const std::exception&) {
        // A component may refuse what the scene gave it; it must not crash.
    }
    world.unloadScene();
    return 0;
}
