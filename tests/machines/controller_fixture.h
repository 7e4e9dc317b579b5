#pragma once
// A machine scene small enough to read in a test: the registry, three reels, the lights, the
// buttons and texts, and one machine controller whose type and rules the test picks (the
// machine's data is served with those rules in place of its file's for the test). No sound,
// lights or level meter are present, so the controller's calls to them are skipped.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "machines/machine_controller.h"
#include "machine_data/machine_data_cache.h"
#include "machine_data/machine_loader.h"
#include "player/balance.h"
#include "registry/ui_manager.h"
#include "runtime/scene_loader.h"
#include "services/ad_manager.h"
#include "services/spin_rewards.h"
#include "support/world_fixture.h"

namespace bv::test {

struct SceneOptions {
    std::string type = "machine2";
    std::vector<std::string> rules;
    bool withAdManager = false;
    bool rulesInScene = false;  ///< write the rules into the scene too (which is refused)
};

/// The flagship's reels and rows with the common win tail and no named rules, served as
/// machine `name`: a plain template machine whose stops the flagship's draws are known for.
/// Suites that serve it call forgetProvidedMachineData(name) when they end.
inline void provideFlagshipWithCommonTail(const std::string& name) {
    std::ifstream in(defaultAssetDir() / "machines" / "machine2.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const auto tail = json.find("\"tail\": \"flagship\"");
    ASSERT_NE(tail, std::string::npos);
    json.replace(tail, 18, "\"tail\": \"common\"");
    const auto rules = json.find("\"rules\": [\"flagship\"]");
    ASSERT_NE(rules, std::string::npos);
    json.replace(rules, 21, "\"rules\": []");
    provideMachineData(name, parseMachineData(json, name + " (test)"));
}

inline std::string controllerScene(const SceneOptions& o) {
    using J = nlohmann::json;
    auto text = [](const char* name) { return J{{"name", name}, {"text", {{"text", "-"}}}}; };
    auto image = [](const char* name, bool active = true) {
        return J{{"name", name}, {"active", active}, {"image", {{"sprite", ""}}}};
    };
    auto button = [](const char* name, bool active = true) {
        return J{{"name", name}, {"active", active}, {"button", J::object()}};
    };
    J components = {{"betText", "betText"},
                  {"creditText", "creditText"},
                  {"winText", "winText"},
                  {"reel", {"reel1", "reel2", "reel3"}},
                  {"jackpotLight", {"jackpotLight1", "jackpotLight2", "jackpotLight3"}},
                  {"fastSpinLight", "fastSpinLight"},
                  {"spinBtn", "spinBtn"},
                  {"betMaxBtn", "betMaxBtn"},
                  {"betOneBtn", "betOneBtn"},
                  {"betMinusBtn", "betMinusBtn"},
                  {"animSymbol", {"animSymbol1", "animSymbol2", "animSymbol3"}},
                  {"spinWheelGame", "spinWheelGame"},
                  {"spinWheelPop", "spinWheelPop"},
                  {"spinStopButton", "spinStopButton"},
                  {"timerObj", "timerObj"},
                  {"multiValText", "multiValText"},
                  {"winMultiText", "winMultiText"},
                  {"multiGame", "multiGame"}};
    J objects = J::array();
    if (o.withAdManager) {
        components["adManager"] = "adManager";
        objects.push_back({{"name", "adManager"},
                           {"components",
                            {{{"type", "adManager"},
                              {"fields", {{"videoTimer", "timerObj"}, {"timeLeftText", "timeLeftText"}, {"oneTimePop", "oneTimePop"}}}}}}});
    }
    objects.push_back({{"name", "uiManager"}, {"components", {{{"type", "uiManager"}, {"fields", components}}}}});
    objects.push_back({{"name", "spinRewards"},
                       {"components",
                        {{{"type", "spinRewards"},
                          {"fields", {{"timerPanel", "timerObj"}, {"timerText", "timeLeftText"}, {"multiValText", "multiValText"}}}}}}});
    for (const char* r : {"reel1", "reel2", "reel3"}) objects.push_back({{"name", r}});
    for (const char* n : {"jackpotLight1", "jackpotLight2", "jackpotLight3", "fastSpinLight", "coinAnim",
                          "animSymbol1", "animSymbol2", "animSymbol3", "spinStreak"})
        objects.push_back(image(n, std::string(n) != "coinAnim" && std::string(n).rfind("animSymbol", 0) != 0));
    for (const char* n : {"spinBtn", "betMaxBtn", "betOneBtn", "betMinusBtn"}) objects.push_back(button(n));
    objects.push_back(button("spinStopButton", false));
    for (const char* n : {"betText", "creditText", "winText", "multiValText", "winMultiText", "timeLeftText"}) objects.push_back(text(n));
    objects.push_back({{"name", "timerObj"}, {"active", false}});
    objects.push_back({{"name", "oneTimePop"}, {"active", false}});
    objects.push_back({{"name", "spinWheelGame"}, {"active", false}, {"pos", {0, 874}}});
    objects.push_back({{"name", "spinWheelPop"}, {"active", false}});
    objects.push_back({{"name", "machine"},
                       {"components",
                        {{{"type", o.type},
                          {"fields",
                           {{"uiMgr", "uiManager"},
                            {"spinRewards", "spinRewards"},
                            {"coinAnim", "coinAnim"},
                            {"spinStreak", "spinStreak"},
                            {"anim", {"h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7"}}}}}}}});
    if (o.rulesInScene) objects.back()["components"][0]["fields"]["rules"] = o.rules;
    return J{{"objects", objects}}.dump();
}

/// One frame of game time 1/60 s; the reels stop 0.7, 1.0 and 1.3 s after a spin.
class ControllerTest : public ::testing::Test, protected WorldHarness {
protected:
    ~ControllerTest() override { restoreMachineData(); }

    /// Serves the machine's data with the test's rules until the test ends.
    void useRules(const std::string& type, const std::vector<std::string>& rules) {
        std::shared_ptr<const MachineData> data;
        try {
            data = machineDataFor(type);
        } catch (const MachineDataError&) {
            return;  // no data at all: the scene load reports it
        }
        if (!ruled_.count(type)) ruled_[type] = machineDataProvided(type) ? data : nullptr;
        MachineData variant = *data;
        variant.rules = MachineRules::named(rules);
        provideMachineData(type, std::move(variant));
    }
    void restoreMachineData() {
        for (auto& [type, before] : ruled_) {
            if (before) provideMachineData(type, *before);
            else forgetProvidedMachineData(type);
        }
        ruled_.clear();
    }

    void build(const SceneOptions& options) {
        useRules(options.type, options.rules);
        components.add<UiManager>("uiManager");
        components.add<AdManager>("adManager");
        components.add<SpinRewards>("spinRewards");
        registerMachineControllers(components);
        buildSceneFromText(world, components, controllerScene(options), "controller test scene");
        world.step(0);  // starts
        machine = world.find("machine")->component<MachineController>();
        ui = world.find("uiManager")->component<UiManager>();
        rewards = world.find("spinRewards")->component<SpinRewards>();
    }
    void setBalance(double b) { writeBalance(store, b); }
    [[nodiscard]] double balance() { return readBalance(store, world.log()); }
    [[nodiscard]] std::string text(const char* name) const { return world.find(name)->text()->text; }
    [[nodiscard]] bool shown(const char* name) const { return world.find(name) != nullptr; }
    [[nodiscard]] bool interactable(const char* name) const { return world.find(name)->button()->interactable; }
    /// Run whole frames for `seconds` of game time.
    void run(double seconds) { world.advance(seconds, 1.0 / 60.0); }
    /// A spin whose reels stop at the given draw values, unforced (odds 99).
    void spinDrawing(int r1, int r2, int r3) {
        world.random().rig({99, 0, r1, r2, r3});
        machine->spinReel();
    }
    /// A spin whose reels stop where the band table puts them for `symbolOdd`.
    void spinForced(int symbolOdd) {
        world.random().rig({0, symbolOdd, 0, 0, 0});
        machine->spinReel();
    }

    std::map<std::string, std::shared_ptr<const MachineData>> ruled_;
    ComponentFactories components;
    MachineController* machine = nullptr;
    UiManager* ui = nullptr;
    SpinRewards* rewards = nullptr;
};

}  // namespace bv::test
