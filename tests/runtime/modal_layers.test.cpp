// Which popup is in front, what lies under it, and who hears the back key.
#include "runtime/modal_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/component.h"
#include "support/scene_fixture.h"

namespace bv {
namespace {

class ModalLayers : public ::testing::Test, public testing::SceneFixture {
public:
    // machine (its controls) | wheel (modal, onTop: drawn last though made first) | menu
    // (modal, a child of the machine, as a machine opens it) | houseAds (drawn after all).
    void SetUp() override {
        machine = &world.createRoot("machine");
        spin = &machine->addChild("spinBtn");
        wheel = &world.createRoot("wheel");
        wheel->onTop = true;
        wheel->modal = true;
        wheelBtn = &wheel->addChild("spinWheelBtn");
        menu = &machine->addChild("menu");
        menu->modal = true;
        menuBtn = &menu->addChild("toggleSound");
        ads = &world.createRoot("houseAds");
        ads->onTop = true;
    }
    GameObject *machine, *spin, *wheel, *wheelBtn, *menu, *menuBtn, *ads;
};

TEST_F(ModalLayers, TheFrontLayerIsTheOneDrawnLastAndEverythingBeforeItLiesUnderIt) {
    struct Case {
        const char* what;
        bool wheelShown, menuShown;
        GameObject* ModalLayers::*front;
        std::vector<GameObject* ModalLayers::*> under, reachable;
    };
    const Case cases[] = {
        {"nothing open", false, false, nullptr, {}, {&ModalLayers::spin, &ModalLayers::machine, &ModalLayers::ads}},
        {"the menu", false, true, &ModalLayers::menu,
         {&ModalLayers::spin, &ModalLayers::machine},  // its own parent included
         {&ModalLayers::menu, &ModalLayers::menuBtn, &ModalLayers::ads}},
        {"the wheel over the menu: drawn on top although made first", true, true, &ModalLayers::wheel,
         {&ModalLayers::spin, &ModalLayers::menu, &ModalLayers::menuBtn},
         {&ModalLayers::wheel, &ModalLayers::wheelBtn, &ModalLayers::ads}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wheel->setActive(c.wheelShown);
        menu->setActive(c.menuShown);
        EXPECT_EQ(frontModal(world), c.front ? this->*c.front : nullptr);
        for (auto o : c.under) EXPECT_EQ(modalOver(world, *(this->*o)), this->*c.front) << (this->*o)->name();
        for (auto o : c.reachable) EXPECT_EQ(modalOver(world, *(this->*o)), nullptr) << (this->*o)->name();
    }
    wheel->setActive(true);
    menu->setActive(true);
    EXPECT_TRUE(liesUnder(world, *menuBtn, *wheel));
    EXPECT_FALSE(liesUnder(world, *wheelBtn, *wheel));
    EXPECT_FALSE(liesUnder(world, *ads, *menu));
    world.destroy(*wheel);  // on its way out at the end of this frame
    EXPECT_EQ(frontModal(world), menu);
}

/// Writes its object's name when the back key reaches it; `closes` hides a layer as it hears
/// it (a menu closing itself), before the readers after it read the key.
struct BackReader : Component {
    std::vector<std::string>* heard = nullptr;
    GameObject* closes = nullptr;
    void update() override {
        if (!world().backKeyFor(gameObject())) return;
        heard->push_back(gameObject().name());
        if (closes) closes->setActive(false);
    }
};

TEST_F(ModalLayers, TheBackKeyReachesOnlyWhatTheLayerInFrontAtThePressDoesNotCover) {
    std::vector<std::string> heard;
    wheel->setActive(false);
    machine->addComponent<BackReader>().heard = &heard;
    auto& menuReader = menu->addComponent<BackReader>();
    menuReader.heard = &heard;
    menuReader.closes = menu;
    ads->addComponent<BackReader>().heard = &heard;
    // Read in scene order: the machine, its menu (which closes), then the services' screens.
    world.input().push({InputEvent::Kind::Back});
    world.step(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"menu", "houseAds"}));
    heard.clear();
    world.input().push({InputEvent::Kind::Back});
    world.step(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"machine", "houseAds"})) << "the menu has closed";
    heard.clear();
    world.step(0);
    EXPECT_EQ(heard, std::vector<std::string>{}) << "a press is heard in its own frame only";
}

}  // namespace
}  // namespace bv
