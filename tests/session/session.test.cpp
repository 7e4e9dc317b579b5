// A session keeps log lines and started sounds only for a reader: the window and the
// simulator, which read neither, once kept every one for as long as they ran.
#include "session/session.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

void spinOnce(World& world) {
    world.loadSceneNow("machine2");
    world.step(0);
    GameObject* spin = world.find("spinBtn");
    ASSERT_NE(spin, nullptr);
    world.input().push({InputEvent::Kind::Press, spin->handle()});
    world.input().push({InputEvent::Kind::Release, spin->handle()});
    world.advance(3, 1.0 / 60.0);
}

TEST(Session, KeepsLogLinesAndStartedSoundsOnlyForAReader) {
    for (const bool keep : {false, true}) {
        SessionOptions options;
        options.inMemory = true;
        options.virtualClock = true;
        options.keepRecords = keep;
        Session session(std::move(options));
        session.world().store().setString("soundStatus", "on");
        spinOnce(session.world());
        EXPECT_EQ(session.world().log().lines().empty(), !keep);
        EXPECT_EQ(session.world().takeStartedSounds().empty(), !keep);
    }
}

}  // namespace
}  // namespace bv
