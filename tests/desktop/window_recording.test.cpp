// A window session recorded with --record and replayed headless: the replay ends with the
// very store the window left, on a virtual X display (skipped without xvfb-run).
#include <sstream>
#include <string>
#include <variant>

#include "desktop/window_run.h"

namespace bv {
namespace {

namespace fs = std::filesystem;
using namespace bv::test;

TEST_F(WindowTest, ARecordedWindowSessionReplaysHeadlessToTheSameStore) {
    // No --seed: the window seeds itself afresh and the recording must carry that seed, the
    // frames as the window ran them and the house ads' fills for the replay to end the same.
    const fs::path store = dir / "player.db", recording = dir / "session.script", log = dir / "window.log";
    Command window = privateRun();
    window << "BRIGHTVAULT_QUIT_AFTER=10 BRIGHTVAULT_AUTOCLICK=3.5:spinBtn,6.5:betOneBtn,7:spinBtn"
           << " xvfb-run -a -s '-screen 0 1280x1024x24' " << fs::path(BV_EXECUTABLE) << " --store " << store
           << " --record " << recording << " >" << log << " 2>&1";
    ASSERT_EQ(run(window), 0) << readAll(log);
    const std::string script = readAll(recording);
    // What the later clicks hit depends on how fast the machine ran the window (a popup may
    // have come up over the bet button by then); the replay must follow either way.
    for (const char* line : {"\nscene splash\n", "\npress spinBtn\n", "\ndump t scene store\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;

    const fs::path replayStore = dir / "replay.db", out = dir / "replay.out";
    Command replay = privateRun();
    replay << fs::path(BV_EXECUTABLE) << " --headless --store " << replayStore << " --script " << recording << " >"
           << out << " 2>" << log;
    ASSERT_EQ(run(replay), 0) << readAll(log);
    auto keys = [](const fs::path& file) {
        SqliteSettingsStore s(file);
        std::string text;
        for (const auto& e : s.entries())
            text += e.key + "=" + std::visit([](const auto& v) { std::ostringstream o; o << v; return o.str(); }, e.value) + "\n";
        return text;
    };
    EXPECT_EQ(keys(replayStore), keys(store));
    // A spin was played: the spin counter stands at 2 after the start, one more a spin.
    EXPECT_GE(balanceIn(store).diamond, 3);
}

}  // namespace
}  // namespace bv
