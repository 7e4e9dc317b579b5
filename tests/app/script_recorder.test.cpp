// Recording a session as a driver script: a recorded run replays to the same dumps, a killed
// recording still replays up to its last input, input a replay cannot give is left as a
// comment with its frame kept, and paths a recording cannot go to are refused at start-up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/command_line.h"
#include "app/script_recorder.h"
#include "runtime/sqlite_settings_store.h"
#include "support/temp_folder.h"
#include "support/world_fixture.h"

namespace bv::test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome brightvault(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runCommand(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}


struct Session {
    const char* name;
    const char* script;
    bool quits;
};

// Draws that nothing rigs come from the seed given to the recorded run only: the replay
// must take it from the recording.
const Session kSessions[] = {
    {"flagship",
     "scene splash\n"
     "advance 3.1\n"
     "dump\n"
     "tap spinBtn\n"          // seeded draws: what they pay depends on the seed
     "advance 2.5\n"
     "tap betOneBtn\n"        // the next bet on the ladder
     "tap spinBtn\n"
     "advance 0.35\n"         // reels still turning: the frames in between matter
     "dump t texts\n"
     "advance 2.2\n"
     "rig 10 57 0 0 0 2\n"    // the wheel symbol, then the wheel's 50,000 segment
     "tap spinBtn\n"
     "advance 1.5\n"
     "hold spinWheelBtn 0.2\n"
     "advance 7.6\n"
     "tap removeSpinPop\n"
     "advance 1.2\n"
     "focus lost\n"
     "focus gained\n"
     "key back\n"             // the rate page
     "advance 0.5\n"
     "dump\n",
     false},
    {"free spins from a video",
     "store text balanceDouble 50000\n"
     "clock 2024-06-01T12:00:00\n"
     "scene machine2\n"
     "advance 0.1\n"
     "ad fill video\n"
     "tap watchBtn\n"
     "advance 1\n"
     "tap freeSpin\n"
     "ad reward\n"
     "ad close\n"
     "seed 99\n"
     "tap spinBtn\n"
     "advance 6.3\n"
     "dump\n",
     false},
    {"the game quits", "scene machine2\ntap spinBtn\nadvance 2.5\nkey back\ntap exitGame\ndump\n", true},
};

class RecordedSession : public ::testing::TestWithParam<Session> {};

TEST_P(RecordedSession, ReplaysToTheSameDumpsAndEndsWithTheFigures) {
    const Session& s = GetParam();
    const TempFolder folder;
    const fs::path dir = folder.path(), script = dir / "played.script", recording = dir / "played.recorded.script";
    std::ofstream(script) << s.script;
    const Outcome played = brightvault({"--headless", "--seed", "7", "--script", script.string(), "--record", recording.string()});
    ASSERT_EQ(played.status, 0) << played.err;
    const Outcome replayed = brightvault({"--headless", "--script", recording.string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err << readAll(recording);

    const auto before = lines(played.out), after = lines(replayed.out);
    if (s.quits) {
        // The replay quits where the session did, with the same last line.
        EXPECT_EQ(after, before) << readAll(recording);
        ASSERT_FALSE(after.empty());
        EXPECT_NE(after.back().find("the game quit"), std::string::npos);
        return;
    }
    ASSERT_EQ(after.size(), before.size() + 1) << replayed.out;
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1), before) << readAll(recording);
    // The closing dump is the figures the recording noted as the session ended.
    const std::string text = readAll(recording);
    const std::string mark = "# the figures at the end: ";
    const auto at = text.find(mark);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string noted = text.substr(at + mark.size(), text.find('\n', at) - at - mark.size());
    EXPECT_EQ(nlohmann::json::parse(after.back()), nlohmann::json::parse(noted));
    EXPECT_TRUE(nlohmann::json::parse(after.back())["store"].contains("balanceDouble"));
}

INSTANTIATE_TEST_SUITE_P(Sessions, RecordedSession, ::testing::ValuesIn(kSessions),
                         [](const auto& param) {
                             std::string n = param.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(Recording, StartsFromThePlayersStoreAndTheSeedOfTheRun) {
    // A store with history: the recording carries its keys, so a replay on a fresh store
    // plays from the same balance; a value a line cannot carry is named in a comment.
    const TempFolder folder;
    const fs::path dir = folder.path(), store = dir / "player.db", script = dir / "s.script", rec = dir / "r.script";
    {
        SqliteSettingsStore player(store);
        player.setString("balanceDouble", "123456");
        player.setInt("diamond", 4);
        player.setString("motto", "two\nlines");
    }
    std::ofstream(script) << "scene machine2\ntap spinBtn\nadvance 2.5\ndump store\n";
    const Outcome played = brightvault({"--headless", "--store", store.string(), "--seed", "5", "--script", script.string(),
                                    "--record", rec.string()});
    ASSERT_EQ(played.status, 0) << played.err;
    const std::string text = readAll(rec);
    EXPECT_NE(text.find("\nseed 5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nstore text balanceDouble 123456\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nstore int diamond 4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# the stored key \"motto\""), std::string::npos) << text;
    const Outcome replayed = brightvault({"--headless", "--script", rec.string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    auto storeOf = [](const std::string& line) {
        auto j = nlohmann::json::parse(line)["store"];
        j.erase("motto");
        return j;
    };
    EXPECT_EQ(storeOf(lines(replayed.out).front()), storeOf(lines(played.out).front()));
}

TEST(Recording, ARunThatStopsAtAnErrorLeavesAReplayableScriptUpToThere) {
    const TempFolder folder;
    const fs::path dir = folder.path(), script = dir / "s.script", rec = dir / "r.script";
    std::ofstream(script) << "scene machine2\ntap spinBtn\nadvance 2.5\ndump store\nfly away\n";
    const Outcome played = brightvault({"--headless", "--script", script.string(), "--record", rec.string()});
    EXPECT_EQ(played.status, 2);
    const Outcome replayed = brightvault({"--headless", "--script", rec.string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(lines(replayed.out).front(), lines(played.out).front());
    EXPECT_NE(readAll(rec).find("# the run stopped at an error: line 5"), std::string::npos);
}

TEST(Recording, PathsItCannotWriteAreRefusedBeforeAnythingRuns) {
    const TempFolder folder;
    const fs::path dir = folder.path(), script = dir / "s.script", store = dir / "player.db";
    std::ofstream(script) << "scene machine2\n";
    std::ofstream(dir / "plain") << "x";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* why;
        bool headlessOnly = false;
    };
    const Case cases[] = {
        {dir, "it is a folder"},
        {dir / "missing" / "r.script", "No such file or directory"},
        {dir / "plain" / "r.script", "Not a directory"},  // the folder is a file
        {dir / "pipe", "not a regular file"},             // opening it would wait for a reader
        {script, "would replace the script being run", true},
        {store, "would replace the player's store"},
    };
    std::ofstream(store) << "";
    for (const auto& [path, why, headlessOnly] : cases) {
        SCOPED_TRACE(path.string());
        for (const bool window : {false, true}) {
            if (window && headlessOnly) continue;
            std::vector<std::string> args{"--store", store.string(), "--record", path.string()};
            if (!window) args.insert(args.end(), {"--headless", "--script", script.string()});
            const Outcome r = brightvault(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
    EXPECT_EQ(readAll(script), "scene machine2\n");
}

// Neither a recording nor the window's exit files ever go over a store: the default one in
// the XDG folder, another copy's, their journals, a running game's -shm, or a store behind a
// link. Each is refused before anything runs, and every store is as it was.
TEST(Recording, NoFileTheGameWritesGoesOverAStore) {
    const TempFolder folder;
    const fs::path dir = folder.path(), script = dir / "s.script";
    std::ofstream(script) << "scene machine2\n";
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    const fs::path xdgStore = dir / "data" / "brightvault" / "store.sqlite3";
    const fs::path given = dir / "given.sqlite3", other = dir / "other.sqlite3";
    for (const fs::path& store : {xdgStore, given, other}) {
        fs::create_directories(store.parent_path());
        SqliteSettingsStore made(store);
        made.setString("balanceDouble", "1234567");
    }
    SqliteSettingsStore running(other);  // another copy of the game, playing on its own store
    running.setInt("levelNumber", 9);
    fs::create_symlink(other, dir / "link.script");
    const auto contents = [&] {
        std::string all;
        for (const fs::path& store : {xdgStore, given, other}) all += readAll(store);
        return all;
    };
    const std::string before = contents();
    struct Case {
        fs::path path;
        const char* says;
    };
    const std::vector<Case> cases{
        {xdgStore, "it is the player's store"},
        {xdgStore.string() + "-wal", "it is a journal of the player's store"},
        {given.string() + "-wal", "it is a journal of the player's store"},
        {other, "it is a SQLite database"},
        {other.string() + "-shm", "it is a journal of the store"},
        {dir / "link.script", "it is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        for (const bool window : {false, true}) {
            std::vector<std::string> args{"--store", given.string(), "--record", c.path.string()};
            if (!window) args.insert(args.end(), {"--headless", "--script", script.string()});
            const Outcome r = brightvault(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        }
        // The window's exit files, named by the environment, are refused before it opens.
        ::setenv("DISPLAY", ":bv-none", 1);
        for (const char* variable : {"BRIGHTVAULT_EXIT_DUMP", "BRIGHTVAULT_EXIT_SHOT"}) {
            ::setenv(variable, c.path.c_str(), 1);
            const Outcome r = brightvault({"--store", given.string()});
            ::unsetenv(variable);
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(std::string(variable) + ": cannot write " + c.path.string()), std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        }
        ::unsetenv("DISPLAY");
    }
    EXPECT_TRUE(contents() == before) << "a store changed";
    EXPECT_EQ(running.getInt("levelNumber"), 9);
    EXPECT_TRUE(fs::is_symlink(dir / "link.script"));
}

TEST(Recording, AnExistingFileIsReplaced) {
    const TempFolder folder;
    const fs::path dir = folder.path(), script = dir / "s.script", rec = dir / "r.script";
    std::ofstream(script) << "scene machine2\n";
    std::ofstream(rec) << "an older recording\n";
    ASSERT_EQ(brightvault({"--headless", "--script", script.string(), "--record", rec.string()}).status, 0);
    const std::string text = readAll(rec);
    EXPECT_EQ(text.find("an older recording"), std::string::npos);
    EXPECT_EQ(text.rfind("# Recorded by brightvault --record", 0), 0u) << text;
    struct stat info {};
    ASSERT_EQ(::stat(rec.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777U, 0600U);
}

// The recorder on a bare world: what reaches the file while the session still runs, and
// the input it cannot replay.
class RecorderOnAWorld : public WorldTest {
protected:
    void SetUp() override {
        path = folder.path() / "r.script";
        recorder = std::make_unique<ScriptRecorder>(path);
        GameObject& root = world.createRoot("screen");
        first = &root.addChild("okBtn");
        first->transform().size = {300, 120};
        first->addButton();
        second = &root.addChild("okBtn");  // the same name again
        second->transform().localPosition = {0, 400, 0};
        second->transform().size = {300, 120};
        second->addButton();
        recorder->begin(world, 3, "a test");
    }
    void push(InputEvent::Kind kind, GameObject* button = nullptr) {
        world.input().push({kind, button ? button->handle() : ObjectHandle{}});
        world.step(0);
    }
    TempFolder folder;
    fs::path path;
    std::unique_ptr<ScriptRecorder> recorder;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
};

TEST_F(RecorderOnAWorld, EachInputIsOnDiskAsSoonAsTheNextFrameBegins) {
    frames(3);
    push(InputEvent::Kind::Press, first);
    push(InputEvent::Kind::Release, first);
    world.step(0.02);
    // No finish: as after a kill.
    const std::string text = readAll(path);
    EXPECT_NE(text.find("\nframes 3x0.016666666666666666\npress okBtn\nrelease okBtn\n"), std::string::npos) << text;
}

// The window's pointer may press a button away from its centre (a wide shade's edge) or let
// go off it; the replay gives the same: "direct" where the driver's finger at the centre
// would find something else, "release" alone for a press dragged away.
TEST_F(RecorderOnAWorld, PressesAwayFromTheCentreAndReleasesOffTheButtonReplay) {
    auto release = [&](GameObject* b, bool over) {
        world.input().push({InputEvent::Kind::Release, b->handle(), over});
        world.step(0);
    };
    push(InputEvent::Kind::Press, first);
    release(first, false);
    GameObject& cover = world.createRoot("cover");  // drawn over the first button's centre
    cover.transform().size = {100, 100};
    cover.addButton();
    push(InputEvent::Kind::Press, first);
    release(first, true);
    push(InputEvent::Kind::Press, first);
    push(InputEvent::Kind::Release, first);
    recorder->finish();
    const std::string text = readAll(path);
    const auto at = text.find("seed 3\n") + 7;
    EXPECT_EQ(text.substr(at, text.find("# the figures") - at),
              "press okBtn\n"
              "release\n"
              "direct press okBtn\n"
              "direct release okBtn\n"
              "direct press okBtn\n"
              "direct release okBtn\n")
        << text;
}

TEST_F(RecorderOnAWorld, InputAReplayCannotGiveIsACommentAndItsFrameStillRuns) {
    const auto taker = world.input().addBackKeyTaker([] { return true; });  // an ad on screen
    push(InputEvent::Kind::Back);
    world.input().removeBackKeyTaker(taker);
    push(InputEvent::Kind::Press, second);  // the driver's pointer would find the first
    world.input().push({InputEvent::Kind::Press, first->handle()});
    world.step(1.0 / 60);  // input in a frame that takes time
    push(InputEvent::Kind::Back);
    recorder->finish();
    const std::string text = readAll(path);
    const auto at = text.find("seed 3\n") + 7;
    EXPECT_EQ(text.substr(at, text.find("# the figures") - at),
              "# not replayed: a back press that a service's own screen took\n"
              "frames 0\n"
              "# not replayed (no driver line gives it): press on \"okBtn\"\n"
              "frames 0\n"
              "# not replayed (no driver line gives it): press on \"okBtn\"\n"
              "frames 0.016666666666666666\n"
              "key back\n")
        << text;
}

}  // namespace
}  // namespace bv::test
