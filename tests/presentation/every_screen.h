#pragma once
// Every screen the game shows, for tests that look at all of them: each scene once it has
// started, with its panels opened (the paytable's every page), and each template on its own
// over the lobby once its opening animation has run. The store holds a twelve-digit balance
// and level 3, so balances and locks read as a player far in sees them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "progression/game_scene.h"

namespace bv::test {

class EveryScreenTest : public GameSceneTest {
protected:
    /// Calls `visit` with a name for the place ("machine2 paytable", "template levelUpPop")
    /// while the world shows each screen.
    void visitEveryScreen(const std::function<void(const std::string& where)>& visit) {
        store.setString("balanceDouble", "999999999999");
        store.setInt("levelNumber", 3);
        for (const std::string& scene : world.sceneNames()) {
            world.loadSceneNow(scene);
            run(2);
            visit(scene);
            if (world.find("openPaytable")) {
                clickIfShown("openPaytable");
                run(0.5);
                for (int page = 0; page < 8; ++page) {
                    visit(scene + " paytable");
                    clickIfShown("paytableNext");
                    run(0.5);
                }
            }
            world.unloadScene();
        }
        for (const std::string& name : world.templateNames()) {
            world.loadSceneNow("lobby");
            run(0.1);
            world.instantiate(name, *world.roots().front());
            run(0.5);
            visit("template " + name);
            world.unloadScene();
        }
    }

    /// What `find` reports on every screen, sorted, each once.
    std::vector<std::string> foundOnEveryScreen(const std::function<std::vector<std::string>(const std::string&)>& find) {
        std::vector<std::string> all;
        visitEveryScreen([&](const std::string& where) {
            for (auto& f : find(where)) all.push_back(std::move(f));
        });
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }
    static std::string asLines(const std::vector<std::string>& found) {
        std::string text;
        for (const auto& f : found) text += f + "\n";
        return text;
    }

    /// The product of the scales from the object up (the height a unit of it has on the canvas).
    static float canvasScale(const GameObject& o) {
        float scale = 1;
        for (const GameObject* p = &o; p; p = p->parent()) scale *= std::fabs(p->transform().localScale.y);
        return scale;
    }

private:
    void clickIfShown(const std::string& name) {
        if (GameObject* o = world.find(name); o && o->button() && o->button()->interactable) click(name);
    }
};

}  // namespace bv::test
