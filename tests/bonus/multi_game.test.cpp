// The multiplier box: the draw's range, what it stores and shows, and who consumes it.
#include <fstream>
#include <set>
#include <sstream>

#include "bonus/multi_game.h"
#include "machines/controller_fixture.h"
#include "machine_data/machine_data_cache.h"
#include "machine_data/machine_loader.h"
#include "player/player_keys.h"
#include "progression/game_scene.h"

namespace bv::test {
namespace {

// Draw values for the flagship's random stop draw (stop = r / 2): W 2 2 pays 12 x bet.
constexpr int kStopW = 0, kStop2 = 4;

const SceneOptions kOther{.type = "machine12", .rules = {}, .withAdManager = true};

/// A machine scene with the multiplier box part laid beside it, as every machine but the
/// flagship has it.
class MultiplierBox : public ControllerTest {
protected:
    static void SetUpTestSuite() {
        // The flagship's reels and rows under the common tail: a machine that reads the box.
        provideFlagshipWithCommonTail("machine12");
    }
    // Later suites of the same run get the shipped machine again.
    static void TearDownTestSuite() { forgetProvidedMachineData("machine12"); }

    void buildWithBox(const SceneOptions& options) {
        components.add<MultiGame>("multiGame");
        build(options);
        const Json box = {{"objects", Json::array({part("multi_game")})}};
        buildSceneFromText(world, components, box.dump(), "multi_game part");
        world.step(0);
        box_ = world.find("multiGame")->component<MultiGame>();
    }
    void leaveScene() {
        world.unloadScene();
        box_ = nullptr;
    }
    /// Press a shown button by name, as the player would.
    void tap(const char* name) {
        GameObject* o = world.find(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        world.input().push({InputEvent::Kind::Press, o->handle()});
        world.input().push({InputEvent::Kind::Release, o->handle()});
        world.step(0);
    }
    /// A spin that pays 12 x bet, counted and booked.
    void winningSpin() {
        spinDrawing(kStopW, kStop2, kStop2);
        run(2.6);
    }

    MultiGame* box_ = nullptr;
};

TEST_F(MultiplierBox, TheDrawSpansTwoToNineteenEachOnce) {
    setBalance(1000);
    std::set<int> seen;
    for (int draw = MultiGame::kLowest; draw <= MultiGame::kHighest; ++draw) {
        buildWithBox(kOther);
        world.random().rig({draw});
        box_->openBox();
        seen.insert(store.getInt(keys::kMultiBoxVal, 0));
        leaveScene();
    }
    EXPECT_EQ(seen.size(), 18u);
    EXPECT_EQ(*seen.begin(), 2);
    EXPECT_EQ(*seen.rbegin(), 19);
}

TEST_F(MultiplierBox, ADrawOutsideTheRangeIsNeverAsked) {
    // The box asks the source for [2, 20): a rigged 20 or 1 does not fit that draw.
    for (int outside : {1, 20}) {
        buildWithBox(kOther);
        world.random().rig({outside});
        EXPECT_THROW(box_->openBox(), RigError) << outside;
        world.random().clearRig();
        leaveScene();
    }
}

TEST_F(MultiplierBox, UnriggedDrawsStayInRange) {
    buildWithBox(kOther);
    world.random().seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        box_->openBox();
        seen.insert(store.getInt(keys::kMultiBoxVal, 0));
    }
    EXPECT_EQ(seen.size(), 18u) << "every value from 2 to 19 turns up";
    EXPECT_EQ(*seen.begin(), 2);
    EXPECT_EQ(*seen.rbegin(), 19);
}

TEST_F(MultiplierBox, OpeningShowsTheStoredValueInThePanelAndOnTheMachine) {
    setBalance(1000);
    buildWithBox(kOther);
    EXPECT_FALSE(world.find("miniGameWinPop")) << "the opened box waits until the box is opened";
    tap("openMultiBox");
    world.random().rig({12});
    tap("openBox");
    EXPECT_EQ(store.getInt(keys::kMultiBoxVal, 0), 12);
    EXPECT_EQ(text("miniMultiplier"), "12x");
    EXPECT_EQ(text("multiValText"), "12x");
    EXPECT_FALSE(world.find("miniGamePop"));
    EXPECT_TRUE(world.find("miniGameWinPop"));

    tap("closeMiniGame");
    EXPECT_EQ(world.find("multiGame"), nullptr) << "closing destroys the panel";
    EXPECT_EQ(store.getInt(keys::kMultiBoxVal, 0), 12) << "the value outlives the panel";
}

// The machine's label shows all that applies to its next win: a value drawn while the 2x
// period runs stands beside the "2x".
TEST_F(MultiplierBox, AValueDrawnWhileWinsDoubleStandsBesideTheTwoTimes) {
    setBalance(1000);
    buildWithBox(kOther);
    rewards->startDoubleWins(300);
    EXPECT_EQ(text("multiValText"), "2x");
    tap("openMultiBox");
    world.random().rig({12});
    tap("openBox");
    EXPECT_EQ(text("miniMultiplier"), "12x");
    EXPECT_EQ(text("multiValText"), "12x 2x");
}

TEST_F(MultiplierBox, DeclinedBoxCanBeOpenedLater) {
    buildWithBox(kOther);
    tap("openMultiBox");
    tap("laterMultiBox");
    EXPECT_EQ(store.getInt(keys::kMultiBoxVal, 0), 0) << "nothing drawn";
    EXPECT_TRUE(world.find("openMultiBox"));
    tap("openMultiBox");
    world.random().rig({3});
    tap("openBox");
    EXPECT_EQ(store.getInt(keys::kMultiBoxVal, 0), 3);
}

TEST_F(MultiplierBox, ASecondOpeningReplacesThePendingValue) {
    buildWithBox(kOther);
    world.random().rig({19, 4});
    box_->openBox();
    box_->openBox();
    EXPECT_EQ(store.getInt(keys::kMultiBoxVal, 0), 4);
    EXPECT_EQ(text("multiValText"), "4x");
}

TEST_F(MultiplierBox, PendingValueSurvivesAFlagshipWinAndPaysOnAnotherMachine) {
    setBalance(10'000);
    buildWithBox(kOther);
    world.random().rig({6});
    box_->openBox();
    leaveScene();

    build({.type = "machine2", .rules = {"flagship"}, .withAdManager = true});
    winningSpin();
    EXPECT_EQ(balance(), 10'000 - 3 + 36) << "the flagship pays 12 x 3, unmultiplied";
    EXPECT_EQ(store.getInt(keys::kMultiBoxVal, 0), 6) << "and leaves the box's value pending";
    leaveScene();

    buildWithBox(kOther);
    const double before = balance();
    winningSpin();
    EXPECT_EQ(balance(), before - 3 + 36 * 6);
    EXPECT_EQ(store.getInt(keys::kMultiBoxVal, 0), 1) << "used up";
    EXPECT_EQ(text("multiValText"), "");
}

}  // namespace
}  // namespace bv::test
