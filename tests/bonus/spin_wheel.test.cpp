/*
 * Plays the bonus wheel from the draw to the payment and checks what is shown and stored at each
 * stage. A press draws a segment and turns the wheel for four seconds; after a pause the panel
 * slides out and a popup counts the prize. The popup's button starts a second count in the credit
 * and win texts, and the balance is written only when that ends. The waits in the tests follow
 * this order, so a changed duration in the wheel or its manager shifts them all. A scene that is
 * unloaded on the way must still book the prize exactly once.
 */
#include "bonus/spin_wheel.h"

#include <vector>

#include "bonus/spin_wheel_manager.h"
#include "progression/game_scene.h"

namespace bv::test {
namespace {

class SpinWheelTest : public GameSceneTest {
protected:
    /// A machine-like scene with the wheel, its panel opened as the machine opens it.
    void open(const std::string& balance = "1000") {
        // The balance goes into the store as text and before the build, so the scene starts with
        // it.
        store.setString("balanceDouble", balance);
        Json children = registryObjects(/*wheel=*/true);
        children.push_back(part("spin_wheel"));
        build(children);
        openPanel();
    }
    // Also used alone to start a second episode in the same scene, where the wheel keeps the angle
    // it stopped at.
    void openPanel() {
        GameObject& panel = object("spinWheelGame");
        panel.setActive(true);
        world.tweens().to(panel, TweenProperty::LocalY, 0, 0.5).snap();
        // Runs as long as the slide takes, so the panel is at rest at height 0 when a test goes
        // on.
        run(0.5);
    }
    /// Spin with the draw rigged to `segment`.
    void spin(int segment) {
        // The draw is made by the press itself, so it has to be rigged before the click.
        world.random().rig({segment});
        click("spinWheelBtn");
    }
    float wheelAngle() { return object("wheel").transform().rotation; }
    // True only if the object and all its parents are active, so a popup below a hidden parent
    // counts as not shown.
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    SpinWheelManager& manager() { return *object("spinWheelManager").component<SpinWheelManager>(); }
    // Takes the lines out of the log's new ones, so a second call returns only what was written
    // since.
    std::vector<std::string> countLines() {
        std::vector<std::string> out;
        for (const auto& l : world.log().takeNew()) out.push_back(l.text);
        return out;
    }
};

TEST_F(SpinWheelTest, EverySegmentStopsUnderThePointerAndPaysItsPrize) {
    for (int segment = 0; segment < 12; ++segment) {
        open("1000");
        spin(segment);
        run(4.0);
        // The wheel stops at the segment's table angle less four full turns of 360 degrees.
        // Segment 2, for example, stops at 72 - 1440 = -1368.
        EXPECT_FLOAT_EQ(wheelAngle(), SpinWheel::kWinPos[static_cast<std::size_t>(segment)] - 1440) << segment;
        run(3.0);
        ASSERT_TRUE(shown("spinWheelPop")) << segment;
        click("removeSpinPop");
        run(1.2);
        const int prize = SpinWheel::kWinArray[static_cast<std::size_t>(segment)];
        EXPECT_EQ(balance(), std::to_string(1000 + prize)) << segment;
        // Unloading ends the episode completely, so the next segment starts with a new scene and
        // an unturned wheel.
        world.unloadScene();
    }
}

TEST_F(SpinWheelTest, TheTurnOvershootsThenSettles) {
    open();
    spin(2);
    run(2.0);
    // Out-back with a small overshoot: past the target before the end, exactly on it at 4 s.
    bool passed = false;
    // The overshoot is visible only between frames near the end, so the angle is sampled after
    // each one. The angle falls as the wheel turns, so past the target means below -1368.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        passed = passed || wheelAngle() < -1368.0f;
    }
    EXPECT_TRUE(passed);
    run(0.1);
    EXPECT_FLOAT_EQ(wheelAngle(), -1368.0f);
}

TEST_F(SpinWheelTest, EpisodeTimeline) {
    open();
    // Separates the spin's own log lines from those of the scene's opening.
    world.log().clear();
    spin(3);
    EXPECT_FALSE(object("spinWheelBtn").button()->interactable);
    run(4.0);
    EXPECT_FLOAT_EQ(wheelAngle(), -1338.0f);
    run(2.0);  // the pause: the panel has not moved yet
    EXPECT_EQ(object("spinWheelGame").transform().localPosition.y, 0);
    EXPECT_FALSE(shown("spinWheelPop"));
    run(1.0);  // the slide out to its resting height, then the popup
    EXPECT_EQ(object("spinWheelGame").transform().localPosition.y, SpinWheelManager::kPanelOutY);
    EXPECT_FALSE(object("spinWheelGame").activeSelf());
    EXPECT_TRUE(shown("spinWheelPop"));
    // The prize is already known to the manager while the store still holds the old balance.
    EXPECT_EQ(manager().spinBonus(), 1000);
    EXPECT_EQ(balance(), "1000");  // nothing stored before the popup's button
}

TEST_F(SpinWheelTest, PopupCountsTheTopPrizeInTenSteps) {
    open();
    spin(2);
    run(7.0);
    // Drops everything logged up to the start of the popup's count.
    world.log().takeNew();
    std::vector<std::string> shownValues;
    // Samples the text after each frame and keeps only changes, so the list holds every value that
    // stayed for at least a frame: 50,000 in steps of 5,000.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const std::string v = text("spinWin");
        if (shownValues.empty() || shownValues.back() != v) shownValues.push_back(v);
    }
    EXPECT_EQ(shownValues, (std::vector<std::string>{"0", "5,000", "10,000", "15,000", "20,000", "25,000", "30,000",
                                                     "35,000", "40,000", "45,000", "50,000"}));
    std::vector<std::string> logged;
    for (const auto& l : countLines())
        if (l.find_first_not_of("0123456789") == std::string::npos) logged.push_back(l);
    // The log has ten entries and the text eleven values, because the final 50000 is shown but not
    // logged.
    EXPECT_EQ(logged, (std::vector<std::string>{"0", "5000", "10000", "15000", "20000", "25000", "30000", "35000",
                                                "40000", "45000"}));
}

TEST_F(SpinWheelTest, PaymentCountsUpThenCreditsOnce) {
    open("1000");
    spin(2);
    // Seven seconds lead up to the popup, and the other 0.6 s lets its count finish before the
    // press.
    run(7.6);
    click("removeSpinPop");
    EXPECT_FALSE(shown("spinWheelPop"));
    run(0.1);
    // One tenth of the prize has been counted: 1,000 + 5,000 in the credit text, while the store
    // still holds 1000.
    EXPECT_EQ(text("creditText"), "6,000");
    EXPECT_EQ(text("winText"), "5,000");
    EXPECT_EQ(balance(), "1000");
    run(1.0);
    EXPECT_EQ(balance(), "51000");
    EXPECT_EQ(text("creditText"), "51,000");
    EXPECT_EQ(text("winText"), "50,000");
    manager().removeSpinPop();  // nothing more is owed
    run(1.2);
    EXPECT_EQ(balance(), "51000");
}

TEST_F(SpinWheelTest, ASecondPressDuringTheTurnDrawsNothing) {
    open();
    spin(5);
    const auto draws = world.random().draws();
    // Called directly because the button is disabled during the turn; the wheel has to refuse the
    // call by itself.
    object("spinWheelGame").component<SpinWheel>()->spinTheWheel();
    EXPECT_EQ(world.random().draws(), draws);
    run(7.6);
    click("removeSpinPop");
    run(1.2);
    EXPECT_EQ(balance(), "11000");
}

TEST_F(SpinWheelTest, TheNextEpisodeTurnsFourTimesAgainFromWhereTheLastEnded) {
    open("0");
    spin(2);
    run(7.6);
    click("removeSpinPop");
    run(1.2);
    openPanel();
    EXPECT_TRUE(object("spinWheelBtn").button()->interactable);  // enabled again with the panel
    spin(3);
    // After a single frame the angle is still close to its start. A value above 0 shows that the
    // turn began at 72 and not at the accumulated -1368.
    frames(1);
    // From -1368 (= 72 within a turn) down to -1338: more than four whole turns.
    EXPECT_GT(wheelAngle(), 0.0f);
    run(4.0);
    EXPECT_FLOAT_EQ(wheelAngle(), -1338.0f);
    run(3.6);
    click("removeSpinPop");
    run(1.2);
    // Starting from 0, the two episodes add 50,000 and 1,000.
    EXPECT_EQ(balance(), "51000");
}

TEST_F(SpinWheelTest, APrizeNotYetPaidWhenTheSceneGoesIsBookedOnce) {
    struct Case {
        const char* when;
        double afterSpin;  ///< seconds after the spin press
        bool pressCollect;
    };
    for (Case c : {Case{"turning", 1.0, false}, Case{"sliding out", 5.0, false}, Case{"popup waiting", 8.0, false},
                   Case{"counting", 7.6, true}}) {
        open("1000");
        spin(9);  // 25,000
        run(c.afterSpin);
        // In this case the payment is under way but not finished, so unloading has to complete it
        // without adding the prize a second time.
        if (c.pressCollect) {
            click("removeSpinPop");
            run(0.3);
        }
        world.unloadScene();
        EXPECT_EQ(balance(), "26000") << c.when;
    }
}

}  // namespace
}  // namespace bv::test
