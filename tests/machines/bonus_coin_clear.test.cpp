// machine16's bonus coin and its "TAP +250 BONUS" label stay clear of the big-win overlays
// (their banner and the amount's plate), so a burst that comes with a banner still shows the
// coin to tap.
#include <cmath>

#include "progression/game_scene.h"

namespace bv::test {
namespace {

struct Box {
    float x0, y0, x1, y1;
    [[nodiscard]] bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

/// The object's rectangle in canvas units; its ancestors are unscaled here.
Box boxOf(const GameObject& o) {
    const Vec3 at = o.worldPosition();
    const Vec2 size = o.transform().size;
    return {at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
}

class BonusCoinClear : public GameSceneTest {};

TEST_F(BonusCoinClear, OfBothBigWinOverlays) {
    world.loadSceneNow("machine16");
    frames(1);
    object("coinAnim").setActive(true);
    std::vector<Box> coin = {boxOf(object("collectBonusCoin")), boxOf(object("bonusCoinTag"))};
    for (const char* overlay : {"bigWin", "awesomeWin"}) {
        GameObject& shown = world.instantiate(overlay, object("machine16"));
        run(0.45);  // grown to its full size
        ASSERT_NEAR(shown.transform().localScale.y, 1.0f, 1e-3f) << overlay;
        int parts = 0;
        for (auto& part : shown.children()) {
            if (!part->image() || part->transform().size.x <= 0) continue;
            ++parts;
            for (const Box& c : coin) EXPECT_FALSE(c.overlaps(boxOf(*part))) << overlay << " " << part->name();
        }
        EXPECT_GE(parts, 2) << overlay << ": its banner and the amount's plate";
        world.destroy(shown);
        frames(1);
    }
}

}  // namespace
}  // namespace bv::test
