// The reel strips a machine scene is built with, from the machine's data and art folder.
#include "presentation/reel_strips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/asset_scene.h"

namespace bv::test {
namespace {

// The text in `fields` is pasted as raw JSON after a trailing comma, so it must hold at least one
// complete "key": value pair, with no comma at either end. The order of "reels" sets the indexes
// the tests use: reel index 0 is reel1.
std::string stripsScene(const std::string& fields) {
    return R"({"objects": [
      {"name": "reel1", "size": [280, 560]}, {"name": "reel2", "size": [280, 560]}, {"name": "reel3", "size": [280, 560]},
      {"name": "frame", "components": [{"type": "reelStrips", "fields": {"machine": "machine2",
        "reels": ["reel1", "reel2", "reel3"], )" +
           fields + "}}]}]}";
}

class ReelStrips : public AssetSceneTest {
protected:
    std::vector<std::string> sprites(const char* reel) {
        std::vector<std::string> out;
        // Children are read in their stored order, which the expected lists take as top to bottom.
        for (const auto& child : world.find(reel)->children())
            if (child->image()) out.push_back(child->image()->sprite);  // not the trails' holder
        return out;
    }
    // Uses the same filter and order as sprites(), so entry i here is the height of picture i
    // there. Heights are local to the reel.
    std::vector<float> heights(const char* reel) {
        std::vector<float> out;
        for (const auto& child : world.find(reel)->children())
            if (child->image()) out.push_back(child->transform().localPosition.y);
        return out;
    }
    // The fixture has the component's name and hides it inside this class, so the bv:: is needed
    // to reach the component. A scene must be loaded first, since neither lookup is checked.
    bv::ReelStrips& strips() { return *world.find("frame")->component<bv::ReelStrips>(); }
};

// Entry i of each list is stop i - 3. The first four pictures equal the last four, so the strip
// repeats after ten stops: the picture at 600 is also the one at -1400, 2000 units lower, and a
// jump of that length does not show.
TEST_F(ReelStrips, TheFlagshipsStripsLoopFromItsLoopTopWithoutASeam) {
    loadScene(stripsScene(R"("art": "", "pictures": {"S1": "1", "S2": "2", "S3": "3", "S4": "4", "S5": "5"})"));
    // Stops -3 to 10: every picture the reel window shows between 1700 and -300.
    const std::vector<std::string> reel12{"symbol_2", "symbol_3", "symbol_5", "symbol_W", "symbol_1",
                                          "symbol_2", "symbol_3", "symbol_4", "symbol_5", "symbol_4",
                                          "symbol_2", "symbol_3", "symbol_5", "symbol_W"};
    const std::vector<std::string> reel3{"symbol_K", "symbol_3", "symbol_1", "symbol_W", "symbol_1",
                                         "symbol_2", "symbol_3", "symbol_4", "symbol_5", "symbol_M",
                                         "symbol_K", "symbol_3", "symbol_1", "symbol_W"};
    EXPECT_EQ(sprites("reel1"), reel12);
    EXPECT_EQ(sprites("reel2"), reel12);
    EXPECT_EQ(sprites("reel3"), reel3);
    // Stop s lies at -200 * s, which puts stop -3 at 600, stop 0 at 0 and stop 10 at -2000.
    const std::vector<float> pitch{600, 400, 200, 0, -200, -400, -600, -800, -1000, -1200, -1400, -1600, -1800, -2000};
    EXPECT_EQ(heights("reel3"), pitch);
    EXPECT_TRUE(strips().missingArt().empty());
}

// The reel's own symbols are searched before those of the other reels. An id that no reel holds,
// such as 99, gives the placeholder's name instead of failing.
TEST_F(ReelStrips, AHighlightIsThePictureOfTheSymbolThatReelShowsWithThatId) {
    loadScene(stripsScene(R"("art": "", "pictures": {"S1": "1", "S2": "2", "S3": "3", "S4": "4", "S5": "5"})"));
    struct Case {
        int reel, id;
        const char* sprite;
    };
    for (const Case& c : std::vector<Case>{
             {0, 0, "highlight_W"},
             {0, 4, "highlight_4"},  // stops 4 and 6 (read as 4) of reel 1
             {2, 6, "highlight_M"},
             {0, 6, "highlight_M"},  // reel 1 has no id 6: the reel that has it
             {1, 99, "missing_art"},
         }) {
        SCOPED_TRACE(std::to_string(c.reel) + ":" + std::to_string(c.id));
        EXPECT_EQ(strips().highlightSprite(c.reel, c.id), c.sprite);
    }
}

TEST_F(ReelStrips, MissingPicturesShowThePlaceholderAndAreListed) {
    // With no "pictures" map a symbol keeps its own name, so S1 is sought as nowhere/symbol_S1,
    // where the map in the other tests turns it into symbol_1.
    loadScene(stripsScene(R"("art": "nowhere/")"));
    EXPECT_EQ(sprites("reel1").front(), "missing_art");
    const auto& missing = strips().missingArt();
    // Only membership is checked, so the order of the list and its other entries are free to
    // change. Names are listed with the art folder in front.
    for (const char* sprite : {"nowhere/symbol_W", "nowhere/symbol_S1", "nowhere/symbol_K", "nowhere/highlight_M"})
        EXPECT_NE(std::find(missing.begin(), missing.end(), sprite), missing.end()) << sprite;
    // Reel 3's wheel symbol is never highlighted, so its highlight is not wanted.
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "nowhere/highlight_K"), missing.end());
}

}  // namespace
}  // namespace bv::test
