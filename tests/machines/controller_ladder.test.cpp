// The bet ladder: its refresh (stored flagship ladder, balance-driven template ladder), the
// three bet buttons, and the flagship's refill.
#include "machine_data/bet_ladder_rules.h"
#include "machines/controller_fixture.h"
#include "player/bet_ladder_store.h"
#include "player/player_keys.h"

namespace bv::test {
namespace {

// Checks how bets move along a ladder, first on the bare rule functions and then through the
// buttons of a built machine. With the flagship rule the ladder is read back from the store, so
// outside writes reach it; without it, the balance adds or removes the two top bets. In both, a
// refresh can shorten the ladder under betId, which is then clamped, while betAmount is a separate
// field that changes with the next bet move. Store and balance are prepared before the build,
// since the controller reads them as it starts.
const std::vector<int> kTemplate{3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000};

// The up and down fields are expected ladder indexes, not amounts; covered is the index of the
// highest bet the balance can pay, or -1 for none.
struct BetCase {
    const char* what;
    std::vector<int> ladder;
    int betId;
    double balance;
    int up, down, covered;
};

TEST(BetLadderRules, UpDownAndHighestCovered) {
    const std::vector<BetCase> cases{
        {"next covered", {3, 10, 50}, 0, 20, 1, 1, 1},
        {"next not covered wraps to the lowest", {3, 10, 50}, 1, 20, 0, 0, 1},
        {"top of the ladder wraps", {3, 10, 50}, 2, 1000, 0, 1, 2},
        {"down from the lowest jumps to the highest covered", kTemplate, 0, 30000, 1, 8, 8},
        {"down from the lowest with nothing covered stays", kTemplate, 0, 2, 0, 0, -1},
        {"a negative balance covers nothing", kTemplate, 3, -5, 0, 2, -1},
    };
    // Up checks the balance and down from a higher entry does not: at balance 20 on {3, 10, 50},
    // up from 10 finds 50 too dear and returns 0, while at balance -5 down from index 3 still
    // gives 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(betUpIndex(c.ladder, c.betId, c.balance), c.up);
        EXPECT_EQ(betDownIndex(c.ladder, c.betId, c.balance), c.down);
        // The last argument is what comes back when no bet is covered; -1 cannot be mistaken for
        // an index.
        EXPECT_EQ(highestCoveredBet(c.ladder, c.balance, -1), c.covered);
    }
}

TEST(BetLadderRules, TemplateRefreshFollowsTheBalanceAndKeepsBetIdOnTheLadder) {
    std::vector<int> ladder = kTemplate;
    int betId = 9;
    refreshBalanceLadder(ladder, betId, 1'500'000);
    EXPECT_EQ(ladder.back(), 75000);
    EXPECT_EQ(ladder.size(), 11u);
    refreshBalanceLadder(ladder, betId, 20'000'000);
    EXPECT_EQ(ladder, (std::vector<int>{3, 10, 50, 100, 250, 500, 1000, 10000, 25000, 50000, 75000, 100000}));
    betId = 11;  // on 100000
    // Exactly 1,000,000 is not enough for 75000. Both extra bets go, and betId 11 would point past
    // the ten entries left.
    refreshBalanceLadder(ladder, betId, 1'000'000);  // not above: both leave
    EXPECT_EQ(ladder, kTemplate);
    EXPECT_EQ(betId, 9) << "clamped to the last entry";
    refreshBalanceLadder(ladder, betId, 10'000'001);  // both due again, in order
    EXPECT_EQ(ladder.back(), 100000);
    EXPECT_EQ(ladder[10], 75000);
}

class FlagshipLadder : public ControllerTest {};

TEST_F(FlagshipLadder, FreshInstallStoresTheTwelveValueLadderAndReadsItBack) {
    build({.rules = {"flagship"}});
    const std::string first = store.getString(keys::kMaxBetVal, "");
    EXPECT_EQ(first, "3,10,50,100,250,500,1000,10000,25000,50000,75000,100000");
    EXPECT_EQ(text("betText"), "-") << "the bet display keeps the scene's text at start";
    world.unloadScene();
    build({.rules = {"flagship"}});
    EXPECT_EQ(store.getString(keys::kMaxBetVal, ""), first);
    EXPECT_EQ(machine->betVal.size(), 12u);
}

// The stored three bets are used as they stand, without the template's longer ladder.
TEST_F(FlagshipLadder, ShortStoredLadderWithSmallBalance) {
    store.setString(keys::kMaxBetVal, "3,10,50");
    setBalance(20);
    build({.rules = {"flagship"}});
    machine->betOne();
    EXPECT_EQ(machine->betAmount, 10);
    EXPECT_EQ(text("betText"), "10");
    machine->betOne();
    EXPECT_EQ(machine->betAmount, 3) << "50 is not covered";
    machine->betMax();
    EXPECT_EQ(machine->betAmount, 10);
    EXPECT_EQ(machine->betId, 1);
}

TEST_F(FlagshipLadder, RaisesAndOutsideWritesReachTheLadderAtTheNextRefresh) {
    store.setString(keys::kMaxBetVal, "3,10,50");
    setBalance(1'000'000);
    build({.rules = {"flagship"}});
    // The raise adds to the stored top bet, 50 + 3000 = 3050. The machine's own betVal does not
    // have it until a button refreshes the ladder.
    ASSERT_EQ(StoredLadder::of(world).raise(3000), 3050);  // a level-up
    machine->betId = 2;
    machine->betOne();
    EXPECT_EQ(machine->betVal, (std::vector<int>{3, 10, 50, 3050}));
    EXPECT_EQ(machine->betAmount, 3050);
    store.setString(keys::kMaxBetVal, "3,7");  // a driver script's write
    // The refresh comes before the step: betId 3 is clamped to 1, the entry 7, and one step down
    // gives 3.
    machine->betMinus();
    EXPECT_EQ(machine->betVal, (std::vector<int>{3, 7}));
    EXPECT_EQ(machine->betAmount, 3) << "from the clamped top one step down";
}

TEST_F(FlagshipLadder, BetMaxShowsPlainDigitsAndTheOtherButtonsGroupDigits) {
    setBalance(200'000);
    build({.rules = {"flagship"}});
    machine->betMax();
    EXPECT_EQ(text("betText"), "100000");
    machine->betMinus();
    EXPECT_EQ(text("betText"), "75,000");
}

TEST_F(FlagshipLadder, BetUpFromANegativeBalanceRefillsFirst) {
    setBalance(-5);
    build({.rules = {"flagship"}});
    // The order matters: at -5 no bet is covered and the step would wrap to 3, but after the
    // refill to 5000 it reaches 10.
    machine->betOne();
    EXPECT_EQ(store.getString(keys::kBalanceDouble, ""), "5000");
    EXPECT_EQ(text("creditText"), "5,000");
    EXPECT_EQ(machine->betAmount, 10) << "one step up from the first bet";
}

TEST_F(FlagshipLadder, BetMaxRefillsAnEmptyBalance) {
    setBalance(0);
    build({.rules = {"flagship"}});
    machine->betMax();
    EXPECT_EQ(balance(), 5000);
    // Of the refilled 5000, the highest covered bet is 1000, as the next one is 10000.
    EXPECT_EQ(machine->betAmount, 1000);
}

TEST_F(FlagshipLadder, ReachingTenMillionIsRemembered) {
    setBalance(10'000'000);
    build({.rules = {"flagship"}});
    // The flag is already set by the build, with no spin or button, and exactly 10,000,000 is
    // enough.
    EXPECT_EQ(store.getString(keys::kTenMillion, "false"), "true");
}

class TemplateLadder : public ControllerTest {};

TEST_F(TemplateLadder, BetDownAndBetMaxEdges) {
    setBalance(30'000);
    build(SceneOptions{});
    machine->betMinus();
    EXPECT_EQ(machine->betAmount, 25000);
    setBalance(2);
    machine->betId = 0;
    // betId and betAmount are set as a pair, because the controller does not derive one from the
    // other.
    machine->betAmount = 3;
    machine->betMinus();
    EXPECT_EQ(machine->betAmount, 3);
    machine->betMax();
    EXPECT_EQ(machine->betAmount, 3) << "nothing covered: the bet stays";
    EXPECT_EQ(machine->betId, 0);
}

TEST_F(TemplateLadder, SpinAtAnUncoveredBetGoesNegativeWithoutRefill) {
    setBalance(2);
    build(SceneOptions{});
    spinDrawing(4, 8, 10);
    // Read straight after the press, so only the bet has moved the balance: 2 - 3 = -1.
    EXPECT_EQ(balance(), -1);
}

TEST_F(TemplateLadder, ShrinkingUnderTheBetKeepsTheAmountAndClampsTheIndex) {
    setBalance(20'000'000);
    build(SceneOptions{});
    machine->betMax();
    EXPECT_EQ(machine->betAmount, 100000);
    // A losing spin at 100000 leaves 19,900,000; the count's end refreshes the ladder.
    setBalance(900'000);
    // The bet leaves 900,000 - 100,000 = 800,000, not above 1,000,000, so the refresh at the
    // count's end drops both extra bets and moves betId from 11 to 9.
    spinDrawing(1, 3, 5);  // blanks: pays 0
    run(1.5);
    EXPECT_EQ(machine->betVal, kTemplate);
    EXPECT_EQ(machine->betId, 9);
    EXPECT_EQ(machine->betAmount, 100000) << "the bet amount itself is not touched";
    machine->betOne();
    EXPECT_EQ(machine->betAmount, 3) << "from the top of the ladder bet up wraps";
}

TEST_F(FlagshipLadder, SpinWithAnEmptyBalanceRefillsThenTakesTheFirstBet) {
    setBalance(0);
    build({.rules = {"flagship"}});
    machine->betAmount = 50;
    machine->betId = 2;
    spinDrawing(1, 3, 5);
    // The refill drops the chosen bet of 50 for the first one: 5000 - 3 = 4997.
    EXPECT_EQ(balance(), 4997);
    EXPECT_EQ(text("creditText"), "4,997");
}

}  // namespace
}  // namespace bv::test
