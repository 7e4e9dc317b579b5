// The two big-win overlays as the machines create them: over the machine, from their
// templates, each running its light show on game time and removing itself at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/asset_scene.h"
#include "presentation/awesome_win.h"
#include "presentation/big_win.h"

namespace bv::test {
namespace {

class WinOverlayTest : public AssetSceneTest {
protected:
    WinOverlayTest() {
        loadScene(R"({"objects": [{"name": "machine2", "size": [1080, 1920]}]})");
        frames(1);
        machine = world.find("machine2");
    }
    /// Create the overlay now and return the time at which it was enabled.
    double create(const std::string& name) {
        overlay = &world.instantiate(name, *machine);
        return world.time();
    }
    bool overlayExists() const { return machine->child(overlayName) != nullptr; }
    /// Which of light1..light6 are shown ("110000" = the first two).
    std::string lamps() const {
        std::string out;
        for (int i = 1; i <= 6; ++i) out += overlay->child("light" + std::to_string(i))->activeSelf() ? '1' : '0';
        return out;
    }

    GameObject* machine = nullptr;
    GameObject* overlay = nullptr;
    std::string overlayName;
};

TEST_F(WinOverlayTest, BigWinPopsInLightsItsLampsFlashesAndGoesAfterTwoPointFourSeconds) {
    overlayName = "bigWin";
    const double t0 = create("bigWin");
    ASSERT_NE(overlay->component<BigWin>(), nullptr);
    ASSERT_TRUE(overlay->child("bg"));
    EXPECT_EQ(lamps(), "000000");
    const std::vector<std::pair<double, const char*>> timeline = {
        {0.1, "000000"}, {0.3, "100000"}, {0.5, "110000"}, {0.7, "111000"}, {0.9, "111100"},
        {1.1, "111110"}, {1.25, "111111"}, {1.35, "000000"}, {1.45, "111111"}, {1.55, "000000"},
        {1.65, "111111"}, {1.75, "000000"}, {1.85, "111111"}, {1.95, "000000"}, {2.2, "111111"},
        {2.35, "111111"},
    };
    for (const auto& [t, lit] : timeline) {
        runUntil(t0 + t);
        ASSERT_TRUE(overlayExists()) << "at " << t;
        EXPECT_EQ(lamps(), lit) << "at " << t << " s";
        // Out-back: past full size before it settles at 1 after 0.4 s.
        if (t > 0.25 && t < 0.35) {
            EXPECT_GT(overlay->transform().localScale.x, 1.0f);
        }
        if (t >= 0.45) {
            EXPECT_FLOAT_EQ(overlay->transform().localScale.x, 1.0f);
        }
    }
    runUntil(t0 + 2.45);
    EXPECT_FALSE(overlayExists());
}

TEST_F(WinOverlayTest, AwesomeWinBlinksItsBulbFourTimesAndGoesAfterOnePointSixSeconds) {
    overlayName = "awesomeWin";
    const double t0 = create("awesomeWin");
    ASSERT_NE(overlay->component<AwesomeWin>(), nullptr);
    auto bulbOn = [&] { return overlay->child("bulb")->activeSelf(); };
    const std::vector<std::pair<double, bool>> timeline = {
        {0.05, true}, {0.15, false}, {0.25, true}, {0.35, false}, {0.45, true}, {0.55, false},
        {0.65, true}, {0.75, false}, {0.85, true}, {0.95, false}, {1.55, false},
    };
    for (const auto& [t, on] : timeline) {
        runUntil(t0 + t);
        ASSERT_TRUE(overlayExists()) << "at " << t;
        EXPECT_EQ(bulbOn(), on) << "at " << t << " s";
    }
    runUntil(t0 + 1.65);
    EXPECT_FALSE(overlayExists());
}

TEST_F(WinOverlayTest, OverlaysFollowGameTime) {
    overlayName = "awesomeWin";
    world.setTimeScale(0.5);
    const double t0 = create("awesomeWin");
    runUntil(t0 + 1.55);  // game time: 3.1 s of real time
    EXPECT_TRUE(overlayExists());
    runUntil(t0 + 1.65);
    EXPECT_FALSE(overlayExists());
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

/// The overlays over a machine with a win display: their amount line follows that display.
class WinAmountTest : public AssetSceneTest {
protected:
    WinAmountTest() {
        loadScene(R"({"objects": [{"name": "machine2", "size": [1080, 1920], "children": [
            {"name": "winText", "text": {"text": "0"}}]}]})");
        frames(1);
        machine = world.find("machine2");
        win = world.find("winText");
    }
    /// The text of the overlay's amount line (its one unnamed text).
    static std::string amountOf(const GameObject& overlay) {
        for (const auto& c : overlay.children())
            if (c->name().empty() && c->text()) return c->text()->text;
        return "(none)";
    }
    GameObject* machine = nullptr;
    GameObject* win = nullptr;
};

TEST_F(WinAmountTest, EachOverlayShowsTheWinAsItCounts) {
    for (const char* name : {"bigWin", "awesomeWin"}) {
        SCOPED_TRACE(name);
        win->text()->text = "125,000";
        GameObject& overlay = world.instantiate(name, *machine);
        frames(1);
        EXPECT_EQ(amountOf(overlay), "125,000");
        win->text()->text = "250,000";
        frames(2);
        EXPECT_EQ(amountOf(overlay), "250,000");
        runUntil(world.time() + 3);  // the overlay has gone by itself
    }
}

}  // namespace
}  // namespace bv::test
