// The driver keeps a dump's streams (log, sounds, ads) only while a later line can print them:
// a long run with no such dump must not grow with every line the game logs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "driver/driver.h"
#include "support/world_fixture.h"

namespace bv::test {
namespace {

/// Logs one line a frame, as the game's spin lines do.
class Chatter : public Component {
public:
    void update() override { world().log().info("frame " + std::to_string(++frames_)); }

private:
    int frames_ = 0;
};

struct StreamRun {
    std::string out;
    std::vector<bool> adNotes;  ///< each call of the context's noteAdCalls
};

StreamRun run(WorldHarness& h, const std::string& script) {
    h.world.createRoot("chatter").addComponent<Chatter>();
    StreamRun r;
    DriverContext ctx{h.world, h.clock, {}, {}, {}};
    ctx.noteAdCalls = [&r](bool on) { r.adNotes.push_back(on); };
    std::istringstream in(script);
    std::ostringstream out;
    runScript(ctx, in, out);
    r.out = out.str();
    return r;
}

TEST(DriverStreams, NoDumpOfTheLogLeftMeansNothingIsKept) {
    struct Case {
        const char* script;
        const char* why;
    };
    const Case cases[] = {
        {"advance 10\n", "no dump at all"},
        {"dump t store\nadvance 10\ndump scene\n", "dumps that never print the log"},
        {"advance 1\ndump log\nadvance 10\n", "the last dump of the log is behind"},
    };
    for (const auto& c : cases) {
        WorldHarness h;
        run(h, c.script);
        EXPECT_TRUE(h.world.log().lines().empty()) << c.why;
        EXPECT_FALSE(h.world.log().wants(LogLevel::Error)) << c.why << ": lines nobody prints are not built";
    }
}

TEST(DriverStreams, ALaterDumpStillPrintsEverythingSinceThePreviousOne) {
    WorldHarness h;
    const auto r = run(h, "advance 0.05\ndump log\n# a comment that says dump log\nadvance 0.05\ndump\n");
    std::istringstream lines(r.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(nlohmann::json::parse(first)["log"], (nlohmann::json{"frame 1", "frame 2", "frame 3"}));
    EXPECT_EQ(nlohmann::json::parse(second)["log"], (nlohmann::json{"frame 4", "frame 5", "frame 6"}));
    EXPECT_TRUE(h.world.log().lines().empty()) << "the last dump let go of what it printed";
}

TEST(DriverStreams, AdCallsStopBeingNotedAfterTheLastDumpThatPrintsThem) {
    WorldHarness a;
    EXPECT_EQ(run(a, "advance 1\ndump ads\nadvance 1\n").adNotes, std::vector<bool>{false});
    WorldHarness b;
    EXPECT_EQ(run(b, "advance 1\ndump t\n").adNotes, std::vector<bool>{false}) << "no dump prints them";
    WorldHarness c;
    EXPECT_TRUE(run(c, "advance 1\ndump\n").adNotes.empty()) << "still wanted at the last line";
}

}  // namespace
}  // namespace bv::test
