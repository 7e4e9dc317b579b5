/*
 * Plays every combination of drop point and height offset on its own new panel and records where
 * the ball lands. A probe panel first supplies the drop point names; each run then finds its point
 * by name, rigs the random draw, calls setBall and advances the world until a pocket is reached or
 * time runs out.
 */
#include "bonus/plinko_survey.h"

#include <functional>

#include "bonus/plinko.h"
#include "runtime/world.h"

namespace bv {

namespace {
constexpr int kOffsets = 10;
constexpr double kLongestFall = 60;
constexpr double kSlice = 0.25;

void collect(GameObject& o, std::vector<GameObject*>& out) {
    // rfind from position 0 matches the start of the name only.
    if (o.name().rfind("setBall", 0) == 0 && o.button()) out.push_back(&o);
    for (auto& c : o.children()) collect(*c, out);
}
}  // namespace

std::vector<GameObject*> plinkoDropPoints(GameObject& panel) {
    std::vector<GameObject*> out;
    collect(panel, out);
    return out;
}

std::vector<PlinkoDrop> surveyPlinkoBoard(World& world, GameObject& parent, const std::string& templateName) {
    std::vector<PlinkoDrop> out;
    std::vector<std::string> names;
    {
        GameObject& probe = world.instantiate(templateName, parent);
        // Names are kept rather than pointers, which would dangle once the probe is destroyed.
        for (GameObject* d : plinkoDropPoints(probe)) names.push_back(d->name());
        world.destroy(probe);
        world.step(0);
    }
    for (const std::string& name : names) {
        for (int offset = 0; offset < kOffsets; ++offset) {
            GameObject& panel = world.instantiate(templateName, parent);
            world.step(0);  // the panel starts
            auto* game = panel.component<Plinko>();
            GameObject* point = panel.findDescendant(name);
            PlinkoDrop drop{name, offset, std::nullopt, std::nullopt, 0};
            if (game && point) {
                // Must come right before setBall, whose height draw takes the rigged value.
                world.random().rig({offset});
                game->setBall(*point);
                drop.foreseen = game->foreseenMultiplier();
                const double from = world.time();
                while (!game->pocketReached() && world.time() - from < kLongestFall) world.fastForward(kSlice);
                drop.seconds = world.time() - from;
                if (game->pocketReached()) drop.multiplier = game->multiplier();
                if (GameObject* ball = game->ball.get()) {
                    drop.x = ball->transform().localPosition.x;
                    drop.y = ball->transform().localPosition.y;
                }
            }
            out.push_back(drop);
            // Destroying an uncollected panel pays its debt through Plinko::onDestroy, so the
            // balance can change from drop to drop.
            world.destroy(panel);
            world.step(0);
        }
    }
    return out;
}

}  // namespace bv
