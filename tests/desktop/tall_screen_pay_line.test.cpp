// On every screen shape the resting reel symbols sit on the pay line as the window shows
// them: the screen fitting lowers the symbols on taller screens, and the frame with its pay
// line is shown lower there by as much.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "session/session.h"
#include "runtime/canvas_space.h"
#include "runtime/hit_test.h"
#include "runtime/world.h"

namespace bv {
namespace {

struct Screen {
    const char* name;
    int width, height;
    float tolerance;  ///< layout units between a symbol's centre and the pay line
};

class TallScreens : public ::testing::TestWithParam<Screen> {};

GameObject* named(World& w, const char* name) {
    GameObject* found = nullptr;
    w.forEachObject([&](GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

TEST_P(TallScreens, RestingSymbolsSitOnThePayLine) {
    const Screen& s = GetParam();
    SessionOptions options;
    options.inMemory = true;
    options.virtualClock = true;
    Session session(std::move(options));
    World& world = session.world();
    world.screenSize = {static_cast<float>(s.width), static_cast<float>(s.height)};
    world.store().setString("balanceDouble", "1000");
    world.loadSceneNow("machine2");
    world.step(0);
    // A losing spin whose reels rest on whole stops: odds 99, symbolOdd 0, stops r = 2, 4, 6.
    world.random().rig({99, 0, 2, 4, 6});
    GameObject* spin = named(world, "spinBtn");
    ASSERT_NE(spin, nullptr);
    world.input().push({InputEvent::Kind::Press, spin->handle()});
    world.input().push({InputEvent::Kind::Release, spin->handle()});
    world.advance(3, 1.0 / 60);

    const CanvasFit fit = CanvasFit::forOutput(s.width, s.height);
    const auto line = pixelCentre(world, fit, *named(world, "payLine"));
    ASSERT_TRUE(line);
    for (const char* reelName : {"reel1", "reel2", "reel3"}) {
        GameObject* reel = named(world, reelName);
        ASSERT_NE(reel, nullptr);
        float nearest = std::numeric_limits<float>::max();
        for (const auto& symbol : reel->children())
            if (!symbol->image()) continue;  // the holder of the blur's copies
            else if (auto at = pixelCentre(world, fit, *symbol)) nearest = std::min(nearest, std::fabs(at->y - line->y));
        EXPECT_LE(nearest / fit.scale, s.tolerance) << reelName;
    }
}

// The fitting's bands: none up to 1.93, then 20, 30 and 35 units; the tolerance is what a
// frame that follows the extra height leaves between bands (a twelfth of it).
INSTANTIATE_TEST_SUITE_P(Shapes, TallScreens,
                         ::testing::Values(Screen{"layout1080x1920", 1080, 1920, 0.5f},
                                           Screen{"phone1080x2160", 1080, 2160, 0.5f},
                                           Screen{"phone1080x2248", 1080, 2248, 3},
                                           Screen{"phone1080x2340", 1080, 2340, 0.5f},
                                           Screen{"phone1440x3200", 1440, 3200, 5.5f},
                                           Screen{"landscape1920x1080", 1920, 1080, 0.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv
