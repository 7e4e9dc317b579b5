// The paytable page as a pointer meets it in the window: drawn and pointed at after the rest
// of the scene, it keeps every control of the machine out of reach, the top bar's sound
// switch included, at phone size and on a taller screen; closed, the controls answer again.
#include <gtest/gtest.h>

#include <string>

#include "session/session.h"
#include "runtime/hit_test.h"
#include "runtime/game_object.h"
#include "runtime/world.h"

namespace bv {
namespace {

struct Screen {
    const char* name;
    int width, height;
};

class PaytableCover : public testing::TestWithParam<Screen> {};

TEST_P(PaytableCover, NoMachineControlAnswersWhileThePageIsOpen) {
    SessionOptions options;
    options.inMemory = true;
    options.virtualClock = true;
    Session session(std::move(options));
    World& world = session.world();
    world.store().setString("soundStatus", "on");
    world.loadSceneNow("machine2");
    world.step(0);
    const CanvasFit fit = CanvasFit::forOutput(GetParam().width, GetParam().height);
    const auto tap = [&](const char* name) {
        GameObject* b = world.find(name);
        ASSERT_NE(b, nullptr) << name;
        world.input().push({InputEvent::Kind::Press, b->handle()});
        world.input().push({InputEvent::Kind::Release, b->handle()});
        world.step(1.0 / 60);
    };
    const char* controls[] = {"soundOn", "spinBtn", "betMaxBtn", "betMinusBtn", "openMenu", "openLobby", "watchBtn"};
    for (const bool open : {true, false}) {
        tap(open ? "openPaytable" : "closePaytable");
        for (const char* name : controls) {
            GameObject* control = world.find(name);
            ASSERT_NE(control, nullptr) << name;
            const auto at = pixelCentre(world, fit, *control);
            ASSERT_TRUE(at) << name;
            GameObject* hit = hitTest(world, fit, at->x, at->y);
            if (open) {
                EXPECT_NE(hit, control) << name << " answers under the open page";
            } else {
                EXPECT_EQ(hit, control) << name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PaytableCover,
                         testing::Values(Screen{"phone", 540, 960}, Screen{"tall", 540, 1170}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bv
