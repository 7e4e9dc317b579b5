/*
 * Checks the on-device leaderboard at two levels: the store that keeps scores and the signed-in
 * player, and the game services that put a sign-in prompt and a board on top of the game. The
 * service tests tap the screens' buttons or push the back key, advance a frame or two, and then
 * read the events, the store and a probe that records what the game underneath noticed. Focus is
 * the shared thread: a screen takes it from the game when it opens and gives it back when it
 * closes. The last test follows that through to the leaderboard controller, which answers the
 * closed board with an interstitial.
 */
#include "local_services/local_game_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "services/ad_scene.h"
#include "services/config.h"
#include "services/leaderboard_manager.h"
#include "local_services/local_leaderboard_store.h"

namespace bv::test {
namespace {

using Rows = std::vector<LocalLeaderboardStore::Row>;

/// A database file of its own, removed afterwards.
struct TempDatabase {
    // The process id and the test name keep test processes running side by side from sharing a
    // file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("bv-services-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite3");
    // Clears a file left by an earlier run that had the same process id and did not get to clean
    // up.
    TempDatabase() { std::filesystem::remove(path); }
    ~TempDatabase() {
        // SQLite can leave write-ahead log and shared-memory files beside the database, so they go
        // too. Removing a file that does not exist is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
};

TEST(LocalLeaderboardStore, KeepsEachPlayersBestAndRanksTies) {
    LocalLeaderboardStore store(std::nullopt);
    store.report("balance", "ann", 500);
    store.report("balance", "ann", 300);  // lower: the best stays
    store.report("balance", "bob", 900);
    store.report("balance", "cid", 500);
    store.report("other", "dan", 5000);
    // Equal scores share a rank: bob's 900 is first, then ann and cid both stand second with 500.
    // Dan's 5000 belongs to another board and must not appear.
    EXPECT_EQ(store.top("balance", 10), (Rows{{1, "bob", 900}, {2, "ann", 500}, {2, "cid", 500}}));
    EXPECT_EQ(store.top("balance", 1), (Rows{{1, "bob", 900}}));
    EXPECT_TRUE(store.top("none", 10).empty());
}

TEST(LocalLeaderboardStore, SignInAndScoresLastAcrossLaunchesAndNamesAreOnlyData) {
    // Declared before the stores, so it is destroyed after them and the files are removed once the
    // database is closed.
    TempDatabase db;
    // The quotes and the SQL inside would break a statement built by joining text; the name has to
    // come back unchanged, with the table still there.
    const std::string name = "o'hara\"); DROP TABLE leaderboard_scores; --";
    {
        // The inner block closes this store before the second one opens the same file, as a new
        // launch would.
        LocalLeaderboardStore store(db.path);
        EXPECT_EQ(store.signedInPlayer(), std::nullopt);
        store.signIn(name);
        store.report("balance", name, std::numeric_limits<std::int64_t>::max());
    }
    LocalLeaderboardStore again(db.path);
    EXPECT_EQ(again.signedInPlayer(), name);
    EXPECT_EQ(again.top("balance", 10), (Rows{{1, name, std::numeric_limits<std::int64_t>::max()}}));
}

TEST(BoardName, CleansWhatTheBoardShows) {
    // Outer spaces are trimmed, control characters are dropped without a space in their place, and
    // a name with nothing left becomes "Player". The limit is 24 bytes: 26 letters lose the last
    // two.
    const std::pair<const char*, const char*> cases[] = {
        {"  ann  ", "ann"},
        {"a\tb\nc", "abc"},
        {"", "Player"},
        {"   ", "Player"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
        // 23 ASCII bytes and a two-byte letter: the letter would be cut in two, so it goes.
        {"abcdefghijklmnopqrstuvw\xc3\xa9", "abcdefghijklmnopqrstuvw"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(boardName(in), out) << in;
}

/// A component that notes the focus changes and back-key presses it sees.
class FocusProbe : public Component {
public:
    void onApplicationFocus(bool focused) override { seen.push_back(focused); }
    void update() override {
        if (world().input().backKeyDown()) ++backPresses;
    }
    std::vector<bool> seen;
    int backPresses = 0;
};

class LocalGameServicesTest : public AdSceneTest {
protected:
    void SetUp() override {
        AdSceneTest::SetUp();
        registerSceneFiles(world, components, BV_ASSET_DIR);
        probe = &world.createRoot("probe").addComponent<FocusProbe>();
        services = std::make_unique<LocalGameServices>(world, store, "ann");
        // The world is handed a plain pointer while the fixture keeps ownership, so a test that
        // replaces the services must provide the new ones before the next frame.
        world.provide<GameServices>(services.get());
    }
    // Withdraws the pointer while the services still exist; the fixture's members are destroyed
    // only after this.
    void TearDown() override { world.provide<GameServices>(nullptr); }
    // Drains the events, returns their types and appends their results to successes. Tests that
    // need just the results call it and ignore what it returns.
    std::vector<GameServicesEvent::Type> taken() {
        std::vector<GameServicesEvent::Type> out;
        for (auto& e : services->takeEvents()) {
            out.push_back(e.type);
            successes.push_back(e.success);
        }
        return out;
    }
    GameObject* shownObject(const char* name) { return world.find(name); }

    // Declared before the services that are built on it, so it outlives them.
    LocalLeaderboardStore store{std::nullopt};
    std::unique_ptr<LocalGameServices> services;
    FocusProbe* probe = nullptr;
    std::vector<bool> successes;
};

TEST_F(LocalGameServicesTest, SignInAsksThePlayerAndTakesTheFocusMeanwhile) {
    services->authenticate();
    services->authenticate();  // one prompt at a time
    frames(1);
    ASSERT_NE(shownObject("localSignIn"), nullptr);
    EXPECT_EQ(shownObject("localSignInText")->text()->text, "Sign in to the leaderboard on this device as ann?");
    EXPECT_EQ(probe->seen, (std::vector<bool>{false}));
    EXPECT_FALSE(services->isAuthenticated());
    tap("localSignInAccept");
    frames(1);
    // A single event although authenticate() was called twice: the second call neither opened
    // another prompt nor queued another answer.
    EXPECT_EQ(taken(), (std::vector<GameServicesEvent::Type>{GameServicesEvent::Type::SignIn}));
    EXPECT_EQ(successes, (std::vector<bool>{true}));
    EXPECT_TRUE(services->isAuthenticated());
    EXPECT_EQ(store.signedInPlayer(), "ann");
    EXPECT_EQ(shownObject("localSignIn"), nullptr);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
}

TEST_F(LocalGameServicesTest, DecliningLeavesThePlayerSignedOut) {
    services->authenticate();
    frames(1);
    tap("localSignInDecline");
    taken();
    EXPECT_EQ(successes, (std::vector<bool>{false}));
    EXPECT_FALSE(services->isAuthenticated());
    // A report while signed out still produces an event, a failed one, and nothing is written to
    // the store.
    services->reportScore(10, "balance");
    taken();
    EXPECT_EQ(successes, (std::vector<bool>{false, false}));
    EXPECT_TRUE(store.top("balance", 10).empty());
}

TEST_F(LocalGameServicesTest, TheBoardListsRankNameAndScoreAndReturnsTheFocusWhenClosed) {
    store.signIn("ann");
    services = std::make_unique<LocalGameServices>(world, store, "ann");  // finds the sign-in
    world.provide<GameServices>(services.get());
    ASSERT_TRUE(services->isAuthenticated());
    store.report("balance", "bob", 2500000);
    services->reportScore(1234567, "balance");
    services->showLeaderboard("balance");
    frames(1);
    ASSERT_NE(shownObject("localLeaderboard"), nullptr);
    std::vector<std::string> rows;
    // Rows share one object name, so a lookup by name could not tell them apart; each is visited
    // and its cells are read from its own children.
    world.forEachObject([&](GameObject& o) {
        if (o.name() != "localBoardRow") return;
        rows.push_back(o.child("localBoardRank")->text()->text + " " + o.child("localBoardName")->text()->text + " " +
                       o.child("localBoardScore")->text()->text);
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"1 bob 2,500,000", "2 ann 1,234,567"}));
    EXPECT_EQ(shownObject("localBoardEmpty"), nullptr);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false}));
    tap("localBoardClose");
    frames(1);
    EXPECT_EQ(shownObject("localLeaderboard"), nullptr);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
}

// The screens stand for an outside client's: the back key answers them and never reaches
// the game underneath (where the flagship would open its rate page).
TEST_F(LocalGameServicesTest, TheBackKeyDeclinesThePromptAndClosesTheBoardWithoutReachingTheGame) {
    const auto back = [&] {
        world.input().push({InputEvent::Kind::Back, {}});
        frames(2);  // the focus given back arrives a frame later
    };
    services->authenticate();
    frames(1);
    back();
    taken();
    EXPECT_EQ(successes, (std::vector<bool>{false}));
    EXPECT_EQ(shownObject("localSignIn"), nullptr);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(probe->backPresses, 0);

    // Signing in directly in the store and building new services skips the prompt, so the back key
    // can be tried on the board alone.
    store.signIn("ann");
    services = std::make_unique<LocalGameServices>(world, store, "ann");
    world.provide<GameServices>(services.get());
    services->showLeaderboard("balance");
    frames(1);
    ASSERT_NE(shownObject("localLeaderboard"), nullptr);
    back();
    EXPECT_EQ(shownObject("localLeaderboard"), nullptr);
    EXPECT_EQ(probe->backPresses, 0);
    // The count going from 0 to 1 also shows that the probe does hear the key, so the earlier
    // zeros mean the screens took it.
    back();  // with nothing of theirs open the press is the game's
    EXPECT_EQ(probe->backPresses, 1);
}

TEST_F(LocalGameServicesTest, ClosingTheBoardMakesTheLeaderboardControllerShowAnInterstitial) {
    // The component name has to be registered before the scene text that uses it is built.
    components.add<LeaderboardManager>("leaderboardManager");
    nlohmann::json scene = {{"objects", {assetJson("parts/leaderboard_manager.json")}}};
    buildSceneFromText(world, components, scene.dump());
    frames(1);
    auto& board = *world.find("leaderboardManager")->component<LeaderboardManager>();
    // The balance is stored as text; the closing check expects it on the board as ann's score of
    // 777.
    world.store().setString("balanceDouble", "777");

    board.showLeaderBoard();  // signed out: the prompt
    frames(1);
    tap("localSignInAccept");
    frames(1);
    EXPECT_TRUE(has(logLines(), "(Quorvane) Signed in!"));
    // Signed in now, the same call opens the board instead of the prompt.
    board.showLeaderBoard();
    frames(1);
    EXPECT_TRUE(board.leaderboardOpened());
    ads.fill(AdKind::Interstitial);
    // Throws away the ad calls made so far, so the list compared below holds just what closing the
    // board caused.
    ads.takeCalls();
    tap("localBoardClose");
    frames(1);
    EXPECT_FALSE(board.leaderboardOpened());
    EXPECT_EQ(ads.takeCalls(), (std::vector<std::string>{"showInterstitial"}));
    EXPECT_EQ(store.top(config().leaderboardId, 1), (Rows{{1, "ann", 777}}));
}

}  // namespace
}  // namespace bv::test
