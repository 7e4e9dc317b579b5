// What the end of a win count and the frame check decide beyond the buttons: the plinko
// panel every 25 spins, the one-time video offer, and the counting of bonus-wheel episodes.
#include "bonus/plinko.h"
#include "machines/controller_fixture.h"

namespace bv::test {
namespace {

// Plays whole spins with rigged draws on simulated time, then reads the controller's fields and
// the visible objects. The rules given to buildWithPanel choose between template and flagship
// behaviour. A spin has to run past the last reel stop at 1.3 s before its count can end and open
// a panel or offer; the end of a wheel episode is noticed by a later frame.
constexpr int kBlank = 1;

class Episodes : public ControllerTest {
protected:
    // The template and the balance are in place before the controller starts. At the first bet of
    // 3, the longest test here spends 56 x 3 = 168 of the 10,000.
    void buildWithPanel(std::vector<std::string> rules) {
        world.registerTemplate("multiGame", [](World&, GameObject& parent) -> GameObject& {
            GameObject& panel = parent.addChild("multiGame");
            panel.addComponent<Plinko>();
            return panel;
        });
        setBalance(10'000);
        build({.rules = std::move(rules), .withAdManager = true});
        ads = world.find("adManager")->component<AdManager>();
    }
    // Three blanks pay nothing, and 1.4 s covers the last stop at 1.3 s and the end of the zero
    // count, so totalSpin is up to date on return.
    void losingSpin() {
        spinDrawing(kBlank, kBlank, kBlank);
        run(1.4);
    }
    AdManager* ads = nullptr;
};

TEST_F(Episodes, TheTwentyFifthSpinOpensPlinkoAndStopsAutomaticSpinning) {
    buildWithPanel({});
    for (int i = 0; i < 24; ++i) losingSpin();
    EXPECT_FALSE(shown("multiGame"));
    // Set just before the 25th spin, because earlier each count's end would start a further spin
    // by itself and upset the tally.
    machine->autoSpin = true;
    spinDrawing(kBlank, kBlank, kBlank);
    run(1.4);
    ASSERT_TRUE(shown("multiGame"));
    auto* panel = world.find("multiGame")->component<Plinko>();
    EXPECT_EQ(panel->uiManager.get(), ui);
    EXPECT_EQ(machine->totalSpin, 0);
    EXPECT_FALSE(machine->autoSpin);
    EXPECT_TRUE(interactable("spinBtn")) << "no automatic spin followed";
    losingSpin();
    EXPECT_EQ(machine->totalSpin, 1) << "the 26th spin starts a new streak";
    EXPECT_FLOAT_EQ(world.find("spinStreak")->image()->fillAmount, 0.04f);
}

TEST_F(Episodes, NoSecondPlinkoPanelOpensOverOneStillOpen) {
    buildWithPanel({});
    for (int i = 0; i < 25; ++i) losingSpin();
    ASSERT_TRUE(shown("multiGame"));
    // The open panel keeps the count from restarting, so it passes 25 and reaches 30. The spin
    // after the panel is gone makes 31, so the check is for 25 or more, not for a multiple of 25.
    for (int i = 0; i < 30; ++i) losingSpin();
    int panels = 0;
    world.forEachObject([&panels](GameObject& o) { panels += o.name() == "multiGame"; });
    EXPECT_EQ(panels, 1) << "spins reached past the open panel's shade pile no panel on it";
    EXPECT_EQ(machine->totalSpin, 30) << "the streak stays due";
    world.destroy(*world.find("multiGame"));
    losingSpin();
    EXPECT_TRUE(shown("multiGame")) << "the next count after it closed opens the next panel";
    EXPECT_EQ(machine->totalSpin, 0);
}

TEST_F(Episodes, TheOneTimeOfferRearmsAtTheNextTailAndEndsWhenClosed) {
    buildWithPanel({"flagship"});
    ads->videoIsReady = true;
    losingSpin();
    EXPECT_TRUE(shown("oneTimePop"));
    EXPECT_FALSE(machine->nextOneTime);
    EXPECT_FALSE(machine->nextOneTimeRunning);
    EXPECT_TRUE(interactable("spinBtn"));
    // Hiding the popup this way, unlike closeOneTimeVideoPop below, leaves the offer free to
    // return.
    world.find("oneTimePop")->setActive(false);
    // The next tail re-arms the offer 0.1 s after its payout; that wake-up was scheduled
    // before the count's own, so the count's end already finds the offer armed.
    losingSpin();
    EXPECT_TRUE(shown("oneTimePop"));
    ads->closeOneTimeVideoPop();
    losingSpin();
    losingSpin();
    EXPECT_FALSE(shown("oneTimePop")) << "closed by the player: not offered again in this scene";
}

TEST_F(Episodes, NoOfferWhileTheTimerPanelShows) {
    buildWithPanel({"flagship"});
    ads->videoIsReady = true;
    rewards->startDoubleWins(50);
    // This walk reaches inactive objects too, where find would return null for the hidden
    // timerObj.
    world.forEachObject([](GameObject& o) {
        if (o.name() == "timerObj") o.setActive(true);
    });
    losingSpin();
    EXPECT_FALSE(shown("oneTimePop"));
    EXPECT_TRUE(machine->nextOneTime);
}

TEST_F(Episodes, EveryThirdFinishedWheelEpisodeRestartsTheCount) {
    buildWithPanel({"flagship"});
    std::vector<std::string> counted;
    for (int episode = 1; episode <= 3; ++episode) {
        spinForced(57);  // 7 7 7: the wheel
        run(1.3);
        EXPECT_TRUE(shown("spinWheelGame"));
        EXPECT_TRUE(machine->spinWheelActive);
        run(1.0);
        EXPECT_TRUE(machine->spinWheelActive) << "the panel is still up";
        world.find("spinWheelGame")->setActive(false);
        // Drops the older lines, so that the next read holds just those of the one frame that
        // notices the hidden panel.
        world.log().takeNew();
        world.step(1.0 / 60.0);
        EXPECT_FALSE(machine->spinWheelActive);
        for (auto& line : world.log().takeNew())
            if (line.text.find("jjjjj") != std::string::npos) counted.push_back(line.text);
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"1jjjjj", "2jjjjj", "0jjjjj"}));
}

TEST_F(Episodes, TheTemplateEndsAnEpisodeAsSoonAsTheResultPopupIsHidden) {
    buildWithPanel({});
    spinForced(57);
    run(1.3);
    EXPECT_TRUE(shown("spinWheelGame"));
    // spinWheelPop is inactive in this scene from the start, so without the flagship rule a single
    // frame ends the episode, with no need to hide spinWheelGame first.
    world.step(1.0 / 60.0);
    EXPECT_FALSE(machine->spinWheelActive);
}

}  // namespace
}  // namespace bv::test
