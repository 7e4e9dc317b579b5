// The plinko panel: its bet ladder, the drop (bet taken, ball placed with the drawn offset,
// one ball per panel), the pockets and pegs, the payment through the registry's count-up,
// the stored counter, and the board itself: every drop lands, the same way every run.
#include <cmath>

#include "bonus/plinko.h"
#include "bonus/plinko_survey.h"
#include "bonus/spin_wheel.h"
#include "machine_data/machine_data_cache.h"
#include "machine_data/machine_loader.h"
#include "math/par_summary.h"
#include "machine_data/machine_files.h"
#include "registry/ui_manager.h"
#include "player/balance.h"
#include "player/player_keys.h"
#include "progression/game_scene.h"
#include "services/leaderboard_manager.h"
#include "shell/menu.h"

namespace bv::test {
namespace {

/// A machine scene's registry with what the panel uses (credit and win texts, the menu and
/// panel templates, the sound player), and a machine object the panel opens under.
class PlinkoTest : public GameSceneTest {
protected:
    PlinkoTest() {
        Json fields = {{"creditText", "creditText"}, {"winText", "winText"}, {"soundManager", "soundManager"},
                       {"menu", "menu"},             {"multiGame", "multiGame"},         {"adManager", "adManager"}};
        // The scene has no objects called menu or multiGame: those two fields name templates, and
        // open() makes its panel from `ui->multiGame`.
        build(Json::array({textObject("creditText"), textObject("winText"), part("sound_manager"),
                           {{"name", "adManager"}, {"components", {{{"type", "adManager"}}}}},
                           {{"name", "uiManager"}, {"components", {{{"type", "uiManager"}, {"fields", fields}}}}},
                           {{"name", "machine"}, {"children", Json::array({part("leaderboard_manager")})}}}));
        ui = object("uiManager").component<UiManager>();
    }

    /// Opens a panel as a machine does at the end of its 25th spin's count.
    Plinko& open(double balance) {
        // The balance is stored before the panel exists because the panel shows it on opening.
        // `uiManager` is set before the first step, and step(0) lets the panel start without any
        // time passing.
        writeBalance(store, balance);
        GameObject& panel = world.instantiate(ui->multiGame, object("machine"));
        auto* p = panel.component<Plinko>();
        p->uiManager = ui;
        world.step(0);
        return *p;
    }
    // Reads what is stored, which can differ from the credit text on screen while a win is being
    // counted.
    double balanceNow() { return readBalance(store, world.log()); }
    /// Runs in fast-forward until a pocket is reached (at most a minute).
    void fall(Plinko& p) {
        for (int i = 0; i < 240 && !p.pocketReached(); ++i) world.fastForward(0.25);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(p.pocketReached()) << "the ball reached no pocket";
    }

    UiManager* ui = nullptr;
};

TEST_F(PlinkoTest, OpeningShowsTheBalanceAndCountsThePanel) {
    store.setInt(keys::kPlinkoPlayed, 2);
    open(1234567);
    EXPECT_EQ(text("creditText"), "") << "the machine's own credit text is not the panel's";
    // The machine and the panel each have an object named creditText, so the panel's own is looked
    // up below "plinko" and not through the whole scene.
    EXPECT_EQ(object("plinko").findDescendant("creditText")->text()->text, "1,234,567");
    EXPECT_EQ(object("plinko").findDescendant("betText")->text()->text, "3");
    EXPECT_EQ(store.getInt(keys::kPlinkoPlayed, 0), 3);
    EXPECT_FALSE(object("winPop").activeInHierarchy());
    EXPECT_FALSE(object("ball").activeInHierarchy());
}

// One press on a bet button: the balance and bet it starts from and the bet it must lead to.
struct LadderCase {
    const char* what;
    double balance;
    int fromBet;
    bool up;  ///< betOne, else betMinus
    int expected;
};

// Going up, a next bet the balance does not cover wraps to 3, as does going up from the top. Going
// down from 3 wraps to the highest bet the balance covers, so 30,000 gives 25000, and it stays at
// 3 when not even that is covered.
TEST_F(PlinkoTest, BetLadder) {
    const LadderCase cases[] = {
        {"up one step when the balance covers it", 5000, 3, true, 10},
        {"up from 1000 with 5,000: 10000 is not covered, back to 3", 5000, 1000, true, 3},
        {"up from the top always returns to 3", 1e9, 50000, true, 3},
        {"up exactly to a covered bet", 10000, 1000, true, 10000},
        {"down one step", 100, 50, false, 10},
        {"down from 3 with 30,000 jumps to 25000", 30000, 3, false, 25000},
        {"down from 3 with 2 stays at 3", 2, 3, false, 3},
        {"down from 3 with a negative balance stays at 3", -40, 3, false, 3},
        {"down from 3 with plenty jumps to the top", 1e7, 3, false, 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Plinko& p = open(c.balance);
        // `betId` is the index of `betAmount` in kBetVal, and the two have to be set together. The
        // starting bet must be on the ladder, or the index would point past its end.
        const auto* at = std::find(Plinko::kBetVal.begin(), Plinko::kBetVal.end(), c.fromBet);
        p.betId = static_cast<int>(at - Plinko::kBetVal.begin());
        p.betAmount = c.fromBet;
        c.up ? p.betOne() : p.betMinus();
        EXPECT_EQ(p.betAmount, c.expected);
        EXPECT_EQ(Plinko::kBetVal[static_cast<std::size_t>(p.betId)], c.expected);
        // Each round removes its panel, so that lookups by name in the next round cannot find an
        // old one.
        world.destroy(p.gameObject());
        world.step(0);
    }
}

TEST_F(PlinkoTest, ADropTakesTheBetAndPlacesTheBallWithTheDrawnOffset) {
    Plinko& p = open(100);
    p.betOne();  // 10
    GameObject& point = object("setBall2");
    // The drop draws one value, the offset. It is added to the drop point's height and leaves x
    // alone.
    world.random().rig({7});
    p.setBall(point);
    EXPECT_EQ(balanceNow(), 90);
    EXPECT_EQ(object("plinko").findDescendant("creditText")->text()->text, "90");
    const Vec3 at = object("ball").transform().localPosition;
    EXPECT_EQ(at.x, point.transform().localPosition.x);
    EXPECT_EQ(at.y, point.transform().localPosition.y + 7);
    EXPECT_TRUE(object("ball").activeInHierarchy());
}

// The bet is taken whether or not the balance covers it, so the stored balance can go below zero:
// 1 - 3 = -2.
TEST_F(PlinkoTest, NoBalanceTestBeforeTheDrop) {
    Plinko& p = open(1);
    world.random().rig({0});
    p.setBall(object("setBall1"));
    EXPECT_EQ(balanceNow(), -2) << "a bet of 3 on a balance of 1";
}

// The first drop locks the panel for good: drop points and bet buttons are ignored while the ball
// falls, and the drop points after it has landed too. A second bet would show as 994.
TEST_F(PlinkoTest, OneBallPerPanelAndNoBetChangesWhileItFalls) {
    Plinko& p = open(1000);
    world.random().rig({0});
    click("setBall3");
    EXPECT_EQ(balanceNow(), 997);
    world.fastForward(0.5);
    click("setBall1");
    click("betOne");
    click("betMinus");
    EXPECT_EQ(balanceNow(), 997) << "a touch while the ball falls takes no bet";
    EXPECT_EQ(p.betAmount, 3);
    fall(p);
    click("setBall1");
    EXPECT_EQ(balanceNow(), 997) << "nor once it has landed: the ball stays in play";
}

struct PaymentCase {
    double multiplier;
    int bet;
    double paid;
};

TEST_F(PlinkoTest, CollectingPaysTheWholePartOfMultiplierTimesBet) {
    // The product is cut down, not rounded: 0.5 x 3 = 1.5 pays 1. The case 0.7 x 10 must still pay
    // 7, although 0.7 has no exact binary form.
    const PaymentCase cases[] = {{0.5, 100, 50}, {10, 3, 30}, {0.5, 3, 1}, {0.7, 10, 7}, {1.5, 25000, 37500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.multiplier) + " x " + std::to_string(c.bet));
        Plinko& p = open(1e6);
        const auto* at = std::find(Plinko::kBetVal.begin(), Plinko::kBetVal.end(), c.bet);
        p.betId = static_cast<int>(at - Plinko::kBetVal.begin());
        p.betAmount = c.bet;
        world.random().rig({0});
        p.setBall(object("setBall1"));
        // Called directly in place of a fall, so the case's multiplier is paid whatever pocket the
        // ball was heading for.
        p.startCountingWin(c.multiplier);
        // Read after the bet was taken, so the difference below is the payment alone.
        const double before = balanceNow();
        click("collectWinning");
        // Gives the count-up time to finish; the balance is compared only after that.
        world.fastForward(2);
        EXPECT_EQ(balanceNow() - before, c.paid);
        // The fallback of -1 makes a missing key fail here, where a fallback of 0 would pass for a
        // reset counter.
        EXPECT_EQ(store.getInt(keys::kPlinkoPlayed, -1), 0);
        EXPECT_EQ(world.find("plinko"), nullptr) << "the panel is gone";
    }
}

TEST_F(PlinkoTest, TheResultPopupShowsTheMultiplier) {
    // Only a pocket above 1x is called a win; at or below it the heading says what comes back.
    struct Case {
        double multiplier;
        const char* shown;
        const char* title;
    };
    const Case cases[] = {{2, "2X", "YOU WIN"},         {0.5, "0.5X", "YOU GET BACK"}, {1.5, "1.5X", "YOU WIN"},
                          {10, "10X", "YOU WIN"},       {1, "1X", "YOU GET BACK"},     {0.3, "0.3X", "YOU GET BACK"}};
    // One panel serves all the cases, since each call to startCountingWin replaces the multiplier
    // and heading shown before.
    Plinko& p = open(100);
    for (const Case& c : cases) {
        p.startCountingWin(c.multiplier);
        EXPECT_EQ(text("multiText"), c.shown);
        EXPECT_EQ(text("winPopTitle"), c.title) << c.multiplier;
        EXPECT_TRUE(object("winPop").activeInHierarchy());
    }
}

TEST_F(PlinkoTest, TwoPressesOnCollectPayOnce) {
    Plinko& p = open(1000);
    world.random().rig({0});
    p.setBall(object("setBall1"));
    p.startCountingWin(2);
    GameObject& collect = object("collectWinning");
    // Both presses are queued before a single step, so the second arrives before any further step
    // could take the panel away. Paying twice would give 1009 instead of 1003.
    for (int i = 0; i < 2; ++i) {
        world.input().push({InputEvent::Kind::Press, collect.handle()});
        world.input().push({InputEvent::Kind::Release, collect.handle()});
    }
    world.step(0);
    world.fastForward(2);
    EXPECT_EQ(balanceNow(), 1000 - 3 + 6);
}

// Opening a panel raises the counter, and destroying one uncollected does not lower it. Only
// collecting sets it to zero, at once and without waiting for the count-up.
TEST_F(PlinkoTest, TheCounterRisesWithEachPanelAndReturnsToZeroAtCollection) {
    for (int expected : {1, 2, 3}) {
        Plinko& p = open(1000);
        EXPECT_EQ(store.getInt(keys::kPlinkoPlayed, 0), expected);
        world.destroy(p.gameObject());
        world.step(0);
    }
    Plinko& p = open(1000);
    EXPECT_EQ(store.getInt(keys::kPlinkoPlayed, 0), 4);
    p.startCountingWin(1);
    p.collectWinning();
    EXPECT_EQ(store.getInt(keys::kPlinkoPlayed, -1), 0);
}

// Covers two ways of leaving: while the ball still falls, where the foreseen pocket is paid, and
// after a pocket was reached, where that pocket's multiplier is paid.
TEST_F(PlinkoTest, APanelLeftUncollectedPaysWhatItOwes) {
    {
        Plinko& p = open(1000);
        world.random().rig({0});
        p.setBall(object("setBall1"));
        // The drop works out its pocket in advance, so the amount owed is known before the ball
        // has moved.
        ASSERT_TRUE(p.foreseenMultiplier());
        const double pays = std::floor(*p.foreseenMultiplier() * 3);
        // Owed from the drop, with the bet taken in the same change: a kill now loses nothing.
        EXPECT_EQ(balanceNow(), 1000 - 3);
        ASSERT_EQ(store.owedWins().size(), 1U);
        EXPECT_EQ(store.owedWins().front().source, "plinko");
        EXPECT_EQ(store.owedWins().front().amount, pays);
        world.fastForward(0.5);
        // Guards the case itself: had the ball already landed, the test would no longer cover
        // leaving during a fall.
        ASSERT_FALSE(p.pocketReached());
        world.destroy(p.gameObject());  // the scene goes while the ball falls
        world.step(0);
        EXPECT_EQ(balanceNow(), 1000 - 3 + pays) << "the pocket the fall leads to is paid, not the stake";
        // The payment also clears the owed win, so the same win is not left in the store to be
        // paid again.
        EXPECT_TRUE(store.owedWins().empty());
    }
    {
        Plinko& p = open(1000);
        world.random().rig({0});
        p.setBall(object("setBall1"));
        // Sets the multiplier to 1.5 whatever the drop foresaw, which gives 1.5 x 3 = 4.5, cut to
        // 4.
        p.startCountingWin(1.5);
        world.destroy(p.gameObject());
        world.step(0);
        EXPECT_EQ(balanceNow(), 1000 - 3 + 4) << "the pocket reached is paid: 4 of 4.5";
    }
}

TEST_F(PlinkoTest, AKnownDropLandsInItsPocketAndPays) {
    // The board's outcome for this drop, as the survey below measures it for the whole board.
    const auto survey = surveyPlinkoBoard(world, object("machine"), ui->multiGame);
    ASSERT_FALSE(survey.empty());
    // The first, middle and last drops of the survey stand for the rest, since each one is played
    // through real clicks and a full fall.
    for (const PlinkoDrop& expected : {survey.front(), survey[survey.size() / 2], survey.back()}) {
        SCOPED_TRACE(expected.dropPoint + " offset " + std::to_string(expected.offset));
        Plinko& p = open(1e6);
        // Three steps up the ladder: 3, 10, 50, 100.
        for (int i = 0; i < 3; ++i) p.betOne();  // 100
        // The same offset as in the survey, so this fall should repeat the surveyed one.
        world.random().rig({expected.offset});
        click(expected.dropPoint);
        fall(p);
        const double multiplier = p.multiplier();  // the panel is gone once collected
        // A drop the survey saw reach no pocket becomes -1, which no pocket's multiplier equals,
        // so it fails here.
        EXPECT_EQ(multiplier, expected.multiplier.value_or(-1));
        const double before = balanceNow();
        click("collectWinning");
        world.fastForward(2);
        EXPECT_EQ(balanceNow() - before, std::floor(multiplier * 100));
    }
}

TEST_F(PlinkoTest, EveryDropLandsInAPocket) {
    const auto survey = surveyPlinkoBoard(world, object("machine"), ui->multiGame);
    EXPECT_EQ(survey.size(), 5u * 10u) << "five drop points, ten offsets each";
    for (const auto& d : survey) {
        EXPECT_TRUE(d.multiplier) << d.dropPoint << " offset " << d.offset << " rests at " << d.x << ", " << d.y;
        // The owed win is stored from the foreseen multiplier at the drop, so a mismatch would
        // make an abandoned panel pay something other than the pocket the ball reaches.
        EXPECT_EQ(d.foreseen, d.multiplier) << d.dropPoint << " offset " << d.offset << ": the drop foresaw another pocket";
    }
}

// A bonus, not a penalty: whichever drop point the player picks returns more than the bet
// on average, yet each one can land below the bet as well as above it; and no drop point
// returns as much as the least generous machine does at its top bet, so the panel makes no
// credits the machines' own reels do not.
TEST_F(PlinkoTest, EveryDropPointReturnsMoreThanItsBetButLessThanAnyMachine) {
    // Starts at infinity, so the first machine sets the value and the loop leaves the lowest
    // top-bet return of all of them.
    double leastMachine = INFINITY;
    for (const auto& name : machineNamesIn(defaultAssetDir()))
        leastMachine = std::min(leastMachine, summarizeMachine(*machineDataFor(name), SpinWheel::kWinArray).rtpAtTop);
    // Totals for one drop point over its offsets, each offset weighing the same in the mean.
    struct Point {
        double sum = 0;
        int drops = 0, below = 0, above = 0;
    };
    std::map<std::string, Point> points;
    for (const auto& d : surveyPlinkoBoard(world, object("machine"), ui->multiGame)) {
        ASSERT_TRUE(d.multiplier) << d.dropPoint << " offset " << d.offset;
        Point& p = points[d.dropPoint];
        p.sum += *d.multiplier;
        ++p.drops;
        // A comparison adds 1 or 0. A multiplier of exactly 1 counts neither as below nor as above
        // the bet.
        p.below += *d.multiplier < 1;
        p.above += *d.multiplier > 1;
    }
    ASSERT_EQ(points.size(), 5u);
    for (const auto& [name, p] : points) {
        const double mean = p.sum / p.drops;
        EXPECT_GE(mean, 1.0) << name;
        EXPECT_LT(mean, leastMachine) << name;
        EXPECT_GT(p.below, 0) << name << " never lands below the bet";
        EXPECT_GT(p.above, 0) << name << " never lands above the bet";
    }
}

TEST_F(PlinkoTest, ThePointsSpreadOverTheBoardsTop) {
    Plinko& p = open(1000);
    const auto points = plinkoDropPoints(p.gameObject());
    ASSERT_EQ(points.size(), 5u);
    // Starting from opposite infinities, the first point sets both ends, and the loop then widens
    // them to the outermost points.
    float left = INFINITY, right = -INFINITY;
    for (const GameObject* o : points) {
        left = std::min(left, o->transform().localPosition.x);
        right = std::max(right, o->transform().localPosition.x);
    }
    const GameObject* board = p.gameObject().findDescendant("plinkoBoard");
    ASSERT_TRUE(board);
    // The outermost points must be more than 0.6 of the board's width apart.
    EXPECT_GT(right - left, 0.6f * board->transform().size.x) << "the drop points bunch together";
}

/// A second game of its own (another world, store and physics), as another run would be.
class FreshGame : public PlinkoTest {
public:
    // GoogleTest's Test class is abstract until TestBody is defined; the empty body lets another
    // test create this fixture as an ordinary object.
    void TestBody() override {}
    // Public, because the world and the registry it uses are protected members of the fixture.
    std::vector<PlinkoDrop> survey() { return surveyPlinkoBoard(world, object("machine"), ui->multiGame); }
};

// Repeats the survey in the same world, where earlier panels have come and gone, and in a second
// world. The repeat must reach the same pockets; the fresh game must also match each resting
// position exactly, with no tolerance, so any drift in the physics between runs shows up.
TEST_F(PlinkoTest, TheSameDropLandsTheSameWayInAFreshGameAndAfterEarlierPanels) {
    const auto first = surveyPlinkoBoard(world, object("machine"), ui->multiGame);
    const auto again = surveyPlinkoBoard(world, object("machine"), ui->multiGame);
    FreshGame fresh;
    const auto elsewhere = fresh.survey();
    ASSERT_EQ(first.size(), again.size());
    ASSERT_EQ(first.size(), elsewhere.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].multiplier, again[i].multiplier) << first[i].dropPoint << " " << first[i].offset;
        EXPECT_EQ(first[i].x, elsewhere[i].x) << first[i].dropPoint << " " << first[i].offset;
        EXPECT_EQ(first[i].y, elsewhere[i].y) << first[i].dropPoint << " " << first[i].offset;
    }
}

// A pocket counts only on its first touch, and the latest pocket to be touched for the first time
// sets the multiplier: 3, then 0.5, and touching winBox3 again does not bring 3 back.
TEST_F(PlinkoTest, PocketsPayOncePegsSoundEveryTouch) {
    Plinko& p = open(1000);
    GameObject& ball = object("ball");
    GameObject& pocket = object("winBox3");
    GameObject& peg = object("col3_4");
    // Empties the list of sounds started so far, so the comparison at the end sees only those from
    // the contacts below.
    world.takeStartedSounds();
    pocket.component<plinkoCollider>()->onContact(ball);
    EXPECT_EQ(p.multiplier(), 3);
    object("winBox0.5").component<plinkoCollider>()->onContact(ball);
    pocket.component<plinkoCollider>()->onContact(ball);
    EXPECT_EQ(p.multiplier(), 0.5) << "the other pocket's first touch";
    object("winBox0.5").component<plinkoCollider>()->onContact(ball);
    EXPECT_EQ(p.multiplier(), 0.5);
    // The board's pegs carry no collider: the ball's sounds them, and nothing else it touches.
    ASSERT_EQ(peg.component<plinkoCollider>(), nullptr);
    // The ball's own collider takes four contacts, but only the two with the peg sound; the pocket
    // and the floor stay silent, and the multiplier stays as it was.
    auto* rolling = ball.component<plinkoCollider>();
    ASSERT_NE(rolling, nullptr);
    rolling->onContact(peg);
    rolling->onContact(pocket);
    rolling->onContact(object("boardFloor"));
    rolling->onContact(peg);
    EXPECT_EQ(world.takeStartedSounds(), (std::vector<std::string>{"hitSnd", "hitSnd"}));
    EXPECT_EQ(p.multiplier(), 0.5);
}

// Everything after the sixth character must be a number without a sign. "winBox1.5e" fails on its
// trailing letter, "winBox-1" on its minus, and "winBox" and "col4" have nothing left to read.
TEST(PlinkoPockets, TheMultiplierIsWhatFollowsTheFirstSixCharacters) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"winBox2", 2},       {"winBox0.5", 0.5}, {"winBox10", 10},      {"winBox", std::nullopt},
        {"winBoxx", std::nullopt}, {"col4", std::nullopt}, {"winBox1.5e", std::nullopt}, {"winBox-1", std::nullopt},
    };
    for (auto [name, expected] : cases) EXPECT_EQ(plinkoCollider::pocketMultiplier(name), expected) << name;
}

// A misnamed pocket stops the scene from being built, so the mistake appears at loading and not
// when a ball lands there.
TEST_F(PlinkoTest, APocketNamedWithoutAMultiplierIsALoadError) {
    const Json bad = {{"objects", Json::array({{{"name", "plinko"}, {"components", {{{"type", "plinko"}}}},
                                                {"children", Json::array({{{"name", "winBoxBig"},
                                                                           {"components", {{{"type", "plinkoCollider"}, {"fields", {{"plinko", "plinko"}}}}}}}})}}})}};
    EXPECT_THROW(buildSceneFromText(world, components, bad.dump(), "bad board"), SceneError);
}

TEST_F(PlinkoTest, TheMenuGetsThePanelsSoundButtonsAndTheLobbyButtonDoesNothing) {
    Plinko& p = open(1000);
    // The panel hands this reference on to the menu it opens, which is checked below.
    p.leaderboard = CompRef<LeaderboardManager>::onObject(&object("leaderboardManager"));
    click("openLobby");
    EXPECT_EQ(world.find("plinko"), &p.gameObject());
    click("openMenu");
    auto* m = object("menu").component<Menu>();
    ASSERT_NE(m, nullptr);
    // The menu receives the panel's own sound buttons, and it opens as a child of the panel, so it
    // goes when the panel goes.
    EXPECT_EQ(m->machineSoundOn.get(), p.gameObject().child("soundOn"));
    EXPECT_EQ(m->machineSoundOff.get(), p.gameObject().child("soundOff"));
    EXPECT_TRUE(m->leaderboardManager) << "the machine's leaderboard controller";
    EXPECT_EQ(object("menu").parent(), &p.gameObject());
}

TEST_F(PlinkoTest, ThePanelsSoundButtonsFlipTheGamesSound) {
    // Stored before the panel opens, because the panel picks which of its two sound buttons to
    // show from this setting.
    store.setString(keys::kSoundStatus, "on");
    Plinko& p = open(1000);
    GameObject& on = *p.gameObject().child("soundOn");
    GameObject& off = *p.gameObject().child("soundOff");
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    click("soundOn");
    // One press has to change three things together: the stored setting, the world's volume and
    // which button is visible.
    EXPECT_EQ(store.getString(keys::kSoundStatus), "off");
    EXPECT_EQ(world.masterVolume(), 0);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    click("soundOff");
    EXPECT_EQ(store.getString(keys::kSoundStatus), "on");
    EXPECT_EQ(world.masterVolume(), 1);
    EXPECT_TRUE(on.activeSelf());
}

}  // namespace
}  // namespace bv::test
