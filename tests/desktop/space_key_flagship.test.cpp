// Space on the flagship: the spin button spins from the keyboard only when nothing covers it
// (popups, panels and the outside screens of the local services).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "session/session.h"
#include "runtime/canvas_space.h"
#include "runtime/pointer_input.h"
#include "runtime/world.h"

namespace bv {
namespace {

struct Cover {
    const char* name;
    std::function<void(World&)> open;  ///< empty: nothing covers the spin button
};

// A hidden object of the scene, shown where it opens.
void showObject(World& w, const char* name, float y) {
    GameObject* o = nullptr;
    w.forEachObject([&](GameObject& each) {
        if (!o && each.name() == name) o = &each;
    });
    ASSERT_NE(o, nullptr) << name;
    o->transform().localPosition.y = y;
    o->setActive(true);
}

// A button of the scene pressed and let go, as a pointer does.
void tapButton(World& w, const char* name) {
    GameObject* b = w.find(name);
    ASSERT_NE(b, nullptr) << name;
    w.input().push({InputEvent::Kind::Press, b->handle()});
    w.input().push({InputEvent::Kind::Release, b->handle()});
}

// An outside screen, drawn over the scene as the services draw theirs: a root of its own.
void openTemplate(World& w, const char* name) {
    GameObject& root = w.createRoot(std::string("cover_") + name);
    w.instantiate(name, root);
}

class SpaceOnTheFlagship : public ::testing::TestWithParam<Cover> {};

TEST_P(SpaceOnTheFlagship, SpinsOnlyWhenNothingCoversTheSpinButton) {
    SessionOptions options;
    options.inMemory = true;
    options.virtualClock = true;
    Session session(std::move(options));
    World& world = session.world();
    world.store().setString("balanceDouble", "1000");
    world.loadSceneNow("machine2");
    world.step(0);
    if (GetParam().open) GetParam().open(world);
    world.step(1.0 / 60);

    const CanvasFit fit = CanvasFit::forOutput(540, 960);
    PointerInput input(world);
    input.spaceDown(fit);
    input.spaceUp();
    world.advance(0.5, 1.0 / 60);
    const bool spun = world.store().getString("balanceDouble") != "1000";
    EXPECT_EQ(spun, !GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, SpaceOnTheFlagship,
    ::testing::Values(Cover{"nothing", {}},
                      Cover{"wheelWaitingForItsSpin", [](World& w) { showObject(w, "spinWheelGame", 0); }},
                      Cover{"wheelPrizePopup", [](World& w) { showObject(w, "spinWheelPop", 0); }},
                      Cover{"ratePage", [](World& w) { showObject(w, "ratePage", 0); }},
                      Cover{"settingsMenu", [](World& w) { tapButton(w, "openMenu"); }},
                      Cover{"paytablePage", [](World& w) { tapButton(w, "openPaytable"); }},
                      Cover{"levelUpPopup", [](World& w) { openTemplate(w, "levelUpPop"); }},
                      Cover{"houseVideo", [](World& w) { openTemplate(w, "houseVideo"); }},
                      Cover{"leaderboardSignIn", [](World& w) { openTemplate(w, "localSignIn"); }},
                      Cover{"leaderboardBoard", [](World& w) { openTemplate(w, "localLeaderboard"); }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv
