// The lobby with the game's real machine scenes: every machine it lists opens from its
// button and comes back by its lobby button and, except the flagship, by the back key.
#include "progression/game_scene.h"

namespace bv::test {
namespace {

class LobbyRoundTripTest : public GameSceneTest {
protected:
    void enterLobby() {
        store.setInt("levelNumber", 22);
        world.loadSceneNow("lobby");
        frames(1);
    }
    void openMachine(int n) {
        for (int page = 0; page < (n - 1) / 4; ++page) click("nextBtn");
        run(0.6);
        click("machine" + std::to_string(n));
        run(1.1);
    }
    void pressBack() {
        world.input().push({InputEvent::Kind::Back});
        frames(2);
    }
};

TEST_F(LobbyRoundTripTest, EveryMachineOpensAndLeadsBackToTheLobby) {
    for (int n = 1; n <= 16; ++n) {
        const std::string name = "machine" + std::to_string(n);
        ASSERT_TRUE(world.hasScene(name)) << name;
        for (bool byBackKey : {false, true}) {
            enterLobby();
            openMachine(n);
            ASSERT_EQ(world.sceneName(), name);
            if (byBackKey) pressBack();
            else click("openLobby");
            frames(1);
            EXPECT_EQ(world.sceneName(), name == "machine2" && byBackKey ? name : "lobby")
                << name << (byBackKey ? " by the back key" : " by the lobby button");
        }
    }
}

}  // namespace
}  // namespace bv::test
