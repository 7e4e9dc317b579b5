// The payout tails (the flagship's rewarded 2x period and free spins, the common tail's
// multiplier box and timer doubling), the highlight choice handed to the symbol highlight,
// and the count-up.
#include <fstream>
#include <sstream>

#include "machines/controller_fixture.h"
#include "machine_data/machine_data_cache.h"
#include "machine_data/machine_loader.h"
#include "player/player_keys.h"

namespace bv::test {
namespace {

// Draw values (r) for the flagship's random stop draw: stop = r / 2.
constexpr int kStop0 = 0, kStop2 = 4, kStop3 = 6, kStop4 = 8, kStop5 = 10, kBlank = 1;

// The tail counts free spins only while timerObj is active, so the setup turns the panel on. The
// test without the panel turns it off again.
class FlagshipTail : public ControllerTest {
protected:
    void SetUp() override {
        setBalance(10'000);
        build({.rules = {"flagship"}, .withAdManager = true});
        ads = world.find("adManager")->component<AdManager>();
        world.forEachObject([](GameObject& o) {
            if (o.name() == "timerObj") o.setActive(true);
        });
    }
    AdManager* ads = nullptr;
};

TEST_F(FlagshipTail, TwoTimesPeriodDoublesAndShowsTheLabel) {
    rewards->startDoubleWins(300);
    spinForced(15);  // 5 5 5: 8 x bet
    run(1.3);
    EXPECT_EQ(text("multiValText"), "2x");
    run(1.2);
    EXPECT_EQ(balance(), 10'000 - 3 + 48);
    EXPECT_EQ(rewards->freeSpinsLeft(), 0);
}

TEST_F(FlagshipTail, FreeSpinsTakeNoBetAndCountDown) {
    rewards->grantFreeSpins(3);
    spinDrawing(kBlank, kBlank, kBlank);
    EXPECT_EQ(balance(), 10'000) << "a free spin takes no bet";
    run(1.3);
    EXPECT_EQ(rewards->freeSpinsLeft(), 2);
    EXPECT_EQ(text("timeLeftText"), "2 Spin");
    EXPECT_TRUE(shown("timerObj"));
    EXPECT_FALSE(machine->nextOneTimeRunning);
}

TEST_F(FlagshipTail, TheLastFreeSpinHidesThePanelAndRearmsTheOffer) {
    rewards->grantFreeSpins(1);
    spinDrawing(kBlank, kBlank, kBlank);
    run(1.3);
    EXPECT_EQ(rewards->freeSpinsLeft(), 0);
    EXPECT_EQ(text("timeLeftText"), "0 Spin");
    EXPECT_FALSE(shown("timerObj"));
    EXPECT_TRUE(machine->nextOneTimeRunning);
}

// The rewards decide, not what the panel happens to show; while the 2x period runs a spin is
// paid and doubled, and the free spins wait for it to end.
TEST_F(FlagshipTail, WhileDoublingRunsFreeSpinsAreNeitherTakenNorCounted) {
    rewards->grantFreeSpins(4);
    rewards->startDoubleWins(100);
    world.find("timerObj")->setActive(false);
    spinForced(15);  // 5 5 5: 8 x bet
    EXPECT_EQ(balance(), 10'000 - 3) << "a paid spin";
    run(1.3);
    EXPECT_EQ(text("multiValText"), "2x");
    EXPECT_EQ(rewards->freeSpinsLeft(), 4);
    run(1.2);
    EXPECT_EQ(balance(), 10'000 - 3 + 48);
    EXPECT_FALSE(machine->nextOneTimeRunning);
}

TEST_F(FlagshipTail, FreeSpinsFollowOneAnotherAndTheButtonsReturnAfterTheLast) {
    rewards->grantFreeSpins(3);
    world.random().rig({99, 0, kBlank, kBlank, kBlank, 99, 0, kBlank, kBlank, kBlank, 99, 0, kBlank, kBlank, kBlank});
    machine->spinReel();
    // Each spin: payout at 1.3 s, count of 0 ends at 1.4 s, next spin 0.5 s later.
    run(1.9 + 1.9 + 1.4 + 0.05);
    EXPECT_EQ(rewards->freeSpinsLeft(), 0);
    EXPECT_EQ(machine->totalSpin, 3);
    EXPECT_EQ(balance(), 10'000);
    EXPECT_TRUE(interactable("spinBtn"));
}

// The machine data is provided once for the suite and outlives each test's world, which is why it
// is withdrawn in the suite's teardown and not after each test.
class CommonTail : public ControllerTest {
protected:
    static void SetUpTestSuite() {
        // The flagship's reels and rows with the common tail, as another machine would have.
        provideFlagshipWithCommonTail("machine9");
    }
    // Later suites of the same run get the shipped machine again.
    static void TearDownTestSuite() { forgetProvidedMachineData("machine9"); }
    void SetUp() override {
        setBalance(10'000);
        build({.type = "machine9", .rules = {}, .withAdManager = false});
    }
};

TEST_F(CommonTail, MultiplierBoxAndDoublingMultiply) {
    store.setInt(keys::kMultiBoxVal, 5);
    rewards->startDoubleWins(300);
    spinDrawing(kStop0, kStop2, kStop2);  // one W and two 2: 12 x bet
    run(1.3);
    EXPECT_EQ(store.getInt(keys::kMultiBoxVal, 0), 1);
    EXPECT_EQ(text("multiValText"), "2x") << "the box is used up, the doubling still runs";
    run(1.2);
    EXPECT_EQ(balance(), 10'000 - 3 + 360) << "12 x 3 x 5 x 2";
}

// The stored 7 falls back to 1 although there was no win to multiply, so a multiplier lasts for
// one spin whatever the result.
TEST_F(CommonTail, ALosingSpinStillUsesUpTheMultiplier) {
    store.setInt(keys::kMultiBoxVal, 7);
    spinDrawing(kBlank, kBlank, kBlank);
    run(1.4);
    EXPECT_EQ(store.getInt(keys::kMultiBoxVal, 0), 1);
    EXPECT_EQ(balance(), 10'000 - 3);
}

// Plinko pays through the registry's count; one that ends while a spin turns leaves the
// buttons to that spin, and a bet raised anyway is not the bet the spin pays on.
TEST_F(CommonTail, ARegistryCountEndingDuringASpinLeavesTheButtonsAndTheBetToTheSpin) {
    setBalance(100'000);
    spinDrawing(kStop5, kStop5, kStop5);  // 5 5 5: 8 x bet
    ui->collectWin(10);                  // ends 0.2 s into the spin
    run(0.5);
    for (const char* b : {"spinBtn", "betMaxBtn", "betOneBtn", "betMinusBtn"})
        EXPECT_FALSE(interactable(b)) << b << " while the reels turn";
    machine->betMax();
    EXPECT_EQ(machine->betAmount, 50'000);
    run(2.5);
    EXPECT_EQ(balance(), 100'000 - 3 + 10 + 8 * 3) << "the win is 8 x the bet taken";
    EXPECT_TRUE(interactable("spinBtn")) << "the spin's own count gives them back";
}

// --- the spin rewards, the same on every machine ------------------------------------------------

struct RewardMachine {
    const char* what;
    const char* type;
    std::vector<std::string> rules;
};

class SpinRewardsOnEveryMachine : public ControllerTest, public ::testing::WithParamInterface<RewardMachine> {
protected:
    static void SetUpTestSuite() { provideFlagshipWithCommonTail("machine9"); }
    static void TearDownTestSuite() { forgetProvidedMachineData("machine9"); }
    void SetUp() override {
        setBalance(10'000);
        build({.type = GetParam().type, .rules = GetParam().rules, .withAdManager = true});
    }
};

// The video's "15 free spins" are free spins wherever they are watched: no bet is taken, each
// payout counts one down on the panel, the spins follow one another by themselves, a win is
// paid once (not doubled), and the panel goes and the buttons come back after the last.
TEST_P(SpinRewardsOnEveryMachine, FreeSpinsAreFreeCountedDownAndNotDoubled) {
    rewards->grantFreeSpins(3);
    world.random().rig({99, 0, kBlank, kBlank, kBlank, 99, 0, kStop5, kStop5, kStop5, 99, 0, kBlank, kBlank, kBlank});
    machine->spinReel();
    EXPECT_EQ(balance(), 10'000) << "a free spin takes no bet";
    run(1.35);
    EXPECT_EQ(text("timeLeftText"), "2 Spin");
    EXPECT_TRUE(shown("timerObj"));
    // Spin 2 (5 5 5, 8 x 3) pays at 3.2 s and counts until about 4.4 s; spin 3 follows 0.5 s later.
    run(6.5 - 1.35);
    EXPECT_EQ(rewards->freeSpinsLeft(), 0);
    EXPECT_EQ(machine->totalSpin, 3);
    EXPECT_EQ(balance(), 10'000 + 24);
    EXPECT_FALSE(shown("timerObj"));
    EXPECT_TRUE(interactable("spinBtn"));
}

INSTANTIATE_TEST_SUITE_P(Machines, SpinRewardsOnEveryMachine,
                         ::testing::Values(RewardMachine{"flagship", "machine2", {"flagship"}},
                                           RewardMachine{"commonTail", "machine9", {}}),
                         [](const auto& param) { return std::string(param.param.what); });

// --- the multiplier label and the win's tag ----------------------------------------------------

struct LabelCase {
    const char* what;
    int box;              ///< multiBoxVal when the player comes to the machine
    double doubling;      ///< seconds of doubled wins granted on arrival (0: none)
    bool spin;            ///< one W and two 2 (12 x bet) is spun
    double after;         ///< seconds run
    const char* label;    ///< the multiplier label: what applies to the next win
    const char* winTag;   ///< beside the win: what multiplied it
};

class Labels : public ControllerTest {
protected:
    static void SetUpTestSuite() { provideFlagshipWithCommonTail("machine9"); }
    static void TearDownTestSuite() { forgetProvidedMachineData("machine9"); }
};

class LabelCases : public Labels, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelCases, TheLabelShowsWhatAppliesAndTheWinWhatMultipliedIt) {
    const LabelCase& c = GetParam();
    setBalance(10'000);
    store.setInt(keys::kMultiBoxVal, c.box);
    build({.type = "machine9", .rules = {}, .withAdManager = false});
    world.find("winMultiText")->text()->text = "";  // as the scene has it
    if (c.doubling > 0) rewards->startDoubleWins(c.doubling);
    if (c.spin) spinDrawing(kStop0, kStop2, kStop2);
    run(c.after);
    EXPECT_EQ(text("multiValText"), c.label);
    EXPECT_EQ(text("winMultiText"), c.winTag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelCases,
    ::testing::Values(LabelCase{"aValuePendingOnArrival", 7, 0, false, 0.1, "7x", ""},
                      LabelCase{"aPendingValueBesideADoubling", 7, 300, false, 0.1, "7x 2x", ""},
                      LabelCase{"theBoxUsedOnAWin", 7, 0, true, 1.4, "", "\u00d77"},
                      LabelCase{"theBoxUsedWhileTheDoublingRuns", 7, 300, true, 1.4, "2x", "\u00d714"},
                      LabelCase{"aDoubledWin", 0, 300, true, 1.4, "2x", "\u00d72"},
                      LabelCase{"aPlainWin", 0, 0, true, 1.4, "", ""},
                      LabelCase{"theDoublingEnds", 0, 2, false, 2.5, "", ""},
                      LabelCase{"theDoublingEndsWithAValuePending", 7, 2, false, 2.5, "7x", ""}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(Labels, TheNextSpinTakesTheWinsTagAway) {
    setBalance(10'000);
    store.setInt(keys::kMultiBoxVal, 7);
    build({.type = "machine9", .rules = {}, .withAdManager = false});
    spinDrawing(kStop0, kStop2, kStop2);
    run(2.5);
    EXPECT_EQ(text("winMultiText"), "\u00d77");
    spinDrawing(kBlank, kBlank, kBlank);
    EXPECT_EQ(text("winMultiText"), "");
}

// --- highlight -------------------------------------------------------------------------------

struct HighlightCase {
    // r1 to r3 are draw values, so 12 in the last case is stop 6. lit and sprites go by reel, and
    // a reel that stays dark has an empty sprite entry that is not compared.
    const char* what;
    int r1, r2, r3;
    std::array<bool, 3> lit;
    std::array<const char*, 3> sprites;  // of the lit images
};

class Highlight : public ControllerTest {};

TEST_F(Highlight, TheHighlightChoiceReachesTheImages) {
    setBalance(10'000);
    build({.rules = {"flagship"}});
    const std::vector<HighlightCase> cases{
        {"2 2 3: one symbol 3 lights only reel 3", kStop2, kStop2, kStop3, {false, false, true}, {"", "", "h3"}},
        {"W 3 blank lights reels 1 and 2", kStop0, kStop3, kBlank, {true, true, false}, {"h0", "h3", ""}},
        {"3 blank 3 lights reels 1 and 3", kStop3, kBlank, kStop3, {true, false, true}, {"h3", "", "h3"}},
        {"2 4 5 lights all three", kStop2, kStop4, kStop5, {true, true, true}, {"h2", "h4", "h5"}},
        {"reel 1 at 6 reads as 4: 6 4 4", 12, kStop4, kStop4, {true, true, true}, {"h4", "h4", "h4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        spinDrawing(c.r1, c.r2, c.r3);
        run(1.3);
        const char* names[] = {"animSymbol1", "animSymbol2", "animSymbol3"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown(names[i]), c.lit[static_cast<std::size_t>(i)]) << names[i];
            // A dark image may still hold a sprite from an earlier case, so only lit ones are
            // compared.
            if (c.lit[static_cast<std::size_t>(i)]) {
                EXPECT_EQ(world.find(names[i])->image()->sprite, c.sprites[static_cast<std::size_t>(i)]);
            }
        }
        // All cases run on one machine; this lets the count end before the next spin.
        run(1.5);
    }
}

// The highlight logs "2<>4<>5" each time it plays. The first one falls before the log is emptied
// at 1.3 s, so the next 2.2 s hold one repeat for the flagship and none for the template.
TEST_F(Highlight, FlagshipRepeatsUntilTheNextSpinTemplatePlaysOnce) {
    for (bool flagship : {true, false}) {
        SCOPED_TRACE(flagship ? "flagship" : "template");
        world.unloadScene();
        setBalance(10'000);
        build({.rules = flagship ? std::vector<std::string>{"flagship"} : std::vector<std::string>{}});
        spinDrawing(kStop2, kStop4, kStop5);
        run(1.3);
        world.log().takeNew();
        run(2.2);
        int repeats = 0;
        for (auto& line : world.log().takeNew()) repeats += line.text == "2<>4<>5";
        EXPECT_EQ(repeats, flagship ? 1 : 0);
        EXPECT_TRUE(shown("animSymbol1"));
        spinDrawing(kBlank, kBlank, kBlank);
        // No time has run since the spin began, so the images go dark at its start and not at its
        // payout.
        EXPECT_FALSE(shown("animSymbol1"));
        run(3);
        for (auto& line : world.log().takeNew()) EXPECT_NE(line.text, "2<>4<>5") << "the spin ends the repeat";
    }
}

// --- count-up --------------------------------------------------------------------------------

class CountUp : public ControllerTest {
protected:
    void SetUp() override {
        // Has to be stored before the build, as the storedLadder rule takes the machine's bets
        // from it.
        store.setString(keys::kMaxBetVal, "25,50,100");
        setBalance(1000);
        build({.rules = {"storedLadder"}});
    }
    /// Spin at the ladder entry `betId` onto a mixed line (pays 1 x bet), to the payout.
    void winBet(int betId) {
        machine->betId = betId;
        // betId must be a valid index of betVal, since operator[] does not check it. The amount is
        // set along with it because the spin uses the amount.
        machine->betAmount = machine->betVal[static_cast<std::size_t>(betId)];
        spinDrawing(kStop2, kStop4, kStop5);
        run(1.3);
    }
    /// The win display at each 0.1 s step until the buttons return.
    std::vector<std::string> steps() {
        std::vector<std::string> shownWins;
        // The limit of 15 steps ends the loop if the buttons never return; the longest list
        // expected below, after one step already taken, needs 10.
        for (int i = 0; i < 15 && !interactable("spinBtn"); ++i) {
            run(0.1);
            shownWins.push_back(text("winText"));
        }
        return shownWins;
    }
};

// The bet leaves 950, and each step adds a tenth of the win, 5. The credit display runs ahead at
// 955 while the stored balance waits. The tenth step reaches 50, and one more shows it again and
// books it.
TEST_F(CountUp, FiftyCountsInTenStepsAndIsBookedOnceAtTheEnd) {
    winBet(1);
    const double before = balance();
    run(0.1);
    EXPECT_EQ(text("winText"), "5");
    EXPECT_EQ(text("creditText"), "955") << "balance plus the running value, not stored";
    EXPECT_EQ(balance(), before);
    const auto rest = steps();
    EXPECT_EQ(rest, (std::vector<std::string>{"10", "15", "20", "25", "30", "35", "40", "45", "50", "50"}));
    EXPECT_EQ(balance(), before + 50);
    EXPECT_EQ(text("creditText"), "1,000");
}

// A tenth of 25 is 2.5, counted in steps of 3. The ninth step shows 27, past the target, and the
// tenth shows and books exactly 25. The losing spin comes first so that the count starts from 0.
TEST_F(CountUp, TwentyFiveAfterALosingSpinOvershootsByLessThanAStep) {
    spinDrawing(kBlank, kBlank, kBlank);
    run(1.5);
    EXPECT_EQ(machine->winCount.running(), 0);
    winBet(0);
    const double before = balance();
    EXPECT_EQ(steps(), (std::vector<std::string>{"3", "6", "9", "12", "15", "18", "21", "24", "27", "25"}));
    EXPECT_EQ(balance(), before + 25);
}

// The count starts from the last running value, here 100. A target of 25 is already passed, so the
// first step shows and books it.
TEST_F(CountUp, AWinNotAboveThePreviousOneIsBookedAtTheFirstStep) {
    winBet(2);
    run(1.2);
    EXPECT_EQ(machine->winCount.running(), 100);
    winBet(0);
    const double before = balance();
    EXPECT_EQ(steps(), (std::vector<std::string>{"25"}));
    EXPECT_EQ(balance(), before + 25);
}

TEST_F(CountUp, ALosingSpinGivesTheButtonsBackAfterOneStep) {
    spinDrawing(kBlank, kBlank, kBlank);
    run(1.3);
    EXPECT_FALSE(interactable("betOneBtn"));
    run(0.1);
    EXPECT_TRUE(interactable("betOneBtn"));
    EXPECT_EQ(text("winText"), "0");
}

// 16,777,217 is 2^24 + 1, the first whole number a float cannot hold. The line pays 1 x bet, so
// the win must restore the starting balance to the last unit.
TEST_F(CountUp, AmountsAboveWhatAFloatHoldsAreBookedExactly) {
    setBalance(100'000'001);
    machine->betVal = {16'777'217};
    winBet(0);
    EXPECT_EQ(balance(), 100'000'001 - 16'777'217);
    run(1.2);
    EXPECT_EQ(text("winText"), "16,777,217");
    EXPECT_EQ(balance(), 100'000'001) << "a float would have booked 16,777,216";
}

}  // namespace
}  // namespace bv::test
