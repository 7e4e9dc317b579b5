// The cost of one drawn frame on the software renderer (the headless screenshot path): a
// machine-like scene of about 150 images and 20 texts at 1080 x 1920. Stands in for the
// flagship scene until that can be loaded here.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "desktop/hit_test.h"
#include "desktop/offscreen_frames.h"
#include "runtime/audio.h"
#include "runtime/memory_settings_store.h"
#include "runtime/virtual_wall_clock.h"
#include "runtime/world.h"

namespace {

using namespace bv;

GameObject& place(GameObject& o, float x, float y, float w, float h, const char* sprite, Color color = {1, 1, 1, 1}) {
    o.transform().localPosition = {x, y, 0};
    o.transform().size = {w, h};
    auto& image = o.addImage();
    image.sprite = sprite;
    image.color = color;
    return o;
}

void label(GameObject& o, std::string text, float size) {
    auto& t = o.addText();
    t.text = std::move(text);
    t.fontSize = size;
}

struct Scene {
    MemorySettingsStore store;
    VirtualWallClock clock;
    RecordingAudioDevice audio;
    World world{store, clock, audio};
    std::array<GameObject*, 3> strips{};
    GameObject* credit = nullptr;
    GameObject* wheel = nullptr;

    Scene() {
        static constexpr std::array<const char*, 8> kSymbols = {"symbol_1", "symbol_2", "symbol_3", "symbol_4",
                                                               "symbol_5", "symbol_K", "symbol_M", "symbol_W"};
        auto& bg = place(world.createRoot("bg"), 0, 0, 1080, 1920, "bg_machine2");
        auto& top = place(bg.addChild("top"), 0, 880, 1080, 160, "top_bar");
        credit = &place(top.addChild("creditText"), -200, 0, 500, 80, "", {0, 0, 0, 0});
        label(*credit, "1,000,000", 56);
        place(bg.addChild("frame"), 0, 150, 1040, 900, "machine_frame");
        for (int r = 0; r < 3; ++r) {
            auto& window = place(bg.addChild("window"), -300.f + 300.f * static_cast<float>(r), 150, 280, 600, "reel_window");
            window.clipChildren = true;
            strips[r] = &window.addChild("reel");
            for (int i = 0; i < 24; ++i)  // a long strip, most of it outside the window
                place(strips[r]->addChild("symbol"), 0, -700.f + 200.f * static_cast<float>(i), 180, 180,
                      kSymbols[static_cast<std::size_t>(i + r) % kSymbols.size()]);
        }
        for (int i = 0; i < 40; ++i)  // a ring of lights
            place(bg.addChild("light"), -500.f + 25.f * static_cast<float>(i), 620, 22, 22, "idle_light");
        wheel = &place(bg.addChild("wheel"), 300, -560, 360, 360, "wheel_face");
        for (int i = 0; i < 16; ++i) {
            auto& spoke = wheel->addChild("spoke");
            spoke.transform().rotation = 22.5f * static_cast<float>(i);
            auto& l = spoke.addChild("value");
            l.transform().localPosition = {0, 120, 0};
            l.transform().size = {90, 40};
            label(l, std::to_string((i + 1) * 250), 26);
        }
        place(bg.addChild("spinBtn"), 0, -600, 280, 280, "btn_spin").addButton();
        auto& bet = place(bg.addChild("betBtn"), -300, -820, 360, 120, "btn_wide");
        bet.addButton();
        label(place(bet.addChild("betText"), 0, 0, 340, 100, "", {0, 0, 0, 0}), "BET 100", 44);
        label(place(bg.addChild("winText"), 200, -820, 400, 100, "", {0, 0, 0, 0.4f}), "WIN 0", 44);
    }

    /// One frame of a spin: strips move, the wheel turns, the credit counts up.
    void animate(int frame) {
        for (int r = 0; r < 3; ++r)
            strips[r]->transform().localPosition.y = -static_cast<float>((frame * (37 + 11 * r)) % 3200);
        wheel->transform().rotation = static_cast<float>(frame % 360);
        credit->text()->text = std::to_string(1000000 + frame * 25);
    }
};

RenderAssets assets() { return RenderAssets{std::string(BV_ASSET_DIR) + "/art", {}}; }

void BM_DrawStillFrame(benchmark::State& state) {
    Scene scene;
    const auto w = static_cast<int>(state.range(0));
    OffscreenCamera camera(w, w * 16 / 9, assets());
    camera.draw(scene.world);  // rasterise once; the frames measured reuse the cache
    for (auto _ : state) camera.draw(scene.world);
}
BENCHMARK(BM_DrawStillFrame)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

void BM_DrawSpinningFrame(benchmark::State& state) {
    Scene scene;
    OffscreenCamera camera(1080, 1920, assets());
    int frame = 0;
    camera.draw(scene.world);
    for (auto _ : state) {
        scene.animate(++frame);
        camera.draw(scene.world);
    }
}
BENCHMARK(BM_DrawSpinningFrame)->Unit(benchmark::kMillisecond);

void BM_HitTest(benchmark::State& state) {
    Scene scene;
    const CanvasFit fit = CanvasFit::forOutput(1080, 1920);
    for (auto _ : state) benchmark::DoNotOptimize(hitTest(scene.world, fit, 540, 960 + 600));
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
