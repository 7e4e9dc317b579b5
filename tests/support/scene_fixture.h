#pragma once
// A world with in-memory services and helpers that build plain rectangles, for the front
// end's tests.
#include "runtime/audio.h"
#include "runtime/memory_settings_store.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace bv::testing {

struct SceneFixture {
    MemorySettingsStore store;
    VirtualWallClock clock;
    RecordingAudioDevice audio;
    World world{store, clock, audio};

    /// A rectangle of `w` x `h` at (x, y) in its parent, drawn in `color` (no sprite).
    static GameObject& rect(GameObject& object, float x, float y, float w, float h, Color color) {
        object.transform().localPosition = {x, y, 0};
        object.transform().size = {w, h};
        object.addImage().color = color;
        return object;
    }
    GameObject& rootRect(const char* name, float x, float y, float w, float h, Color color) {
        return rect(world.createRoot(name), x, y, w, h, color);
    }
    static GameObject& childRect(GameObject& parent, const char* name, float x, float y, float w, float h,
                                 Color color) {
        return rect(parent.addChild(name), x, y, w, h, color);
    }
};

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kWhite{1, 1, 1, 1};

}  // namespace bv::testing
