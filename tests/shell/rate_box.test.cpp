/*
 * Presses the three buttons of the rate page and checks which address is handed to the world's
 * opener, whether the page is still shown and whether a quit was requested. The opener is replaced
 * by one that records addresses. The store page comes from the shared configuration, which each
 * test may change and the fixture puts back.
 */
#include "shell/rate_box.h"

#include <vector>

#include "progression/game_scene.h"
#include "services/config.h"

namespace bv::test {
namespace {

class RatePageTest : public GameSceneTest {
protected:
    RatePageTest() : saved_(config()) {
        Json children = Json::array();
        children.push_back(part("rate_page"));
        build(children);
        object("ratePage").setActive(true);
        // Takes the place of a browser, so a test can read what would have been opened.
        world.openUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    // The configuration outlives the test, so without this the next one would start with a changed
    // store page.
    ~RatePageTest() override { useConfig(saved_); }
    void useStorePage(const std::string& url) {
        // Starts from the saved copy each time, so only the store page differs.
        Config c = saved_;
        c.storePageUrl = url;
        useConfig(c);
    }
    std::vector<std::string> opened;

private:
    Config saved_;
};

TEST_F(RatePageTest, RateOpensTheConfiguredStorePageAndStays) {
    useStorePage("https://store.example/app?id=bv");
    click("rateGame");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/app?id=bv"}));
    EXPECT_TRUE(object("ratePage").activeInHierarchy());
    EXPECT_FALSE(world.quitRequested());
}

TEST_F(RatePageTest, AnAddressThatIsNotAWebPageIsNotHandedOn) {
    for (const char* url : {"", "file:///etc/passwd", "--kiosk", "https://a b", "javascript:alert(1)", "https://"}) {
        useStorePage(url);
        click("rateGame");
        // The list is not cleared between addresses, so one that got through would fail the later
        // rounds as well.
        EXPECT_TRUE(opened.empty()) << url;
    }
}

TEST_F(RatePageTest, NoOpenerIsNoFailure) {
    world.openUrl = nullptr;
    click("rateGame");
    EXPECT_FALSE(world.quitRequested());
}

TEST_F(RatePageTest, ExitQuitsAndCloseOnlyHides) {
    click("closeRatePage");
    EXPECT_FALSE(object("ratePage").activeSelf());
    EXPECT_FALSE(world.quitRequested());
    // Closing hid the page, so it is shown again before its exit button is pressed.
    object("ratePage").setActive(true);
    click("exitGame");
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace
}  // namespace bv::test
