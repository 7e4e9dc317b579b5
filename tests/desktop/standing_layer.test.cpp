// The standing layer changes no pixel: a flagship session drawn through it (and on the GPU in
// changed rectangles only) gives, frame by frame, the pictures of the same session drawn call
// by call, while the machine stands, its reels spin and stop, and the paytable page and the
// settings menu open and close over it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session/session.h"
#include "desktop/offscreen_frames.h"
#include "runtime/world.h"
#include "support/scene_fixture.h"

namespace bv {
namespace {

constexpr int kWidth = 270, kHeight = 480;

void tap(World& w, const char* name) {
    GameObject* b = w.find(name);
    ASSERT_NE(b, nullptr) << name;
    w.input().push({InputEvent::Kind::Press, b->handle()});
    w.input().push({InputEvent::Kind::Release, b->handle()});
}

struct Step {
    const char* what;
    const char* button;  ///< tapped at the step's start (none: the machine is left alone)
    double seconds;      ///< frames of 1/60 s run afterwards, each drawn
};

class StandingLayerPictures : public ::testing::TestWithParam<OffscreenBackend> {};

TEST_P(StandingLayerPictures, AreThoseOfEveryCallDrawnOverASession) {
    SessionOptions options;
    options.inMemory = true;
    options.virtualClock = true;
    options.seed = 11;
    Session session(std::move(options));
    World& world = session.world();
    world.screenSize = {kWidth, kHeight};
    world.loadSceneNow("machine2");
    world.step(0);
    const RenderAssets assets{assetDirectory() / "art", {}};
    OffscreenCamera layered(kWidth, kHeight, assets, GetParam());
    OffscreenCamera everyCall(kWidth, kHeight, assets, GetParam());
    ASSERT_TRUE(layered.ready() && everyCall.ready());
    everyCall.sceneRenderer()->setStandingLayer(false);

    const Step steps[] = {
        {"standing", nullptr, 1.5},
        {"spinning", "spinBtn", 0.8},
        {"stopping and counting", nullptr, 4},
        {"paytable opening", "openPaytable", 1},
        {"paytable closing", "closePaytable", 1},
        {"menu opening", "openMenu", 1},
        {"menu closing", "removeMenu", 1},
        {"spinning again", "spinBtn", 3},
    };
    int framesThroughLayer = 0, framesInParts = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.button) tap(world, step.button);
        const int frames = static_cast<int>(step.seconds * 60);
        for (int f = 0; f < frames; ++f) {
            world.step(1.0 / 60);
            ASSERT_TRUE(layered.draw(world));
            ASSERT_TRUE(everyCall.draw(world));
            if (layered.sceneRenderer()->standingCalls() > 0) ++framesThroughLayer;
            if (layered.sceneRenderer()->lastFrameInParts()) ++framesInParts;
            const std::vector<std::uint32_t> got = layered.argbPixels(), want = everyCall.argbPixels();
            ASSERT_EQ(got.size(), want.size());
            ASSERT_FALSE(got.empty());
            for (std::size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(got[i], want[i]) << "frame " << f << " pixel (" << i % kWidth << ", " << i / kWidth << ")";
        }
    }
    // Most frames went through the layer (it is made once the calls stand still), and on the
    // GPU most were drawn only where they changed.
    EXPECT_GT(framesThroughLayer, 400);
    if (layered.accelerated()) {
        EXPECT_GT(framesInParts, 300);
    }
}

// An unchanged scene draws nothing (the window then presents nothing); any change that
// shows is drawn.
TEST(DrawIfChanged, DrawsOnlyAFrameThatShowsSomethingNew) {
    struct Case {
        const char* what;
        std::function<void(GameObject& box, GameObject& label)> change;  ///< none: nothing changes
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", nullptr, false},
        {"a colour", [](GameObject& b, GameObject&) { b.image()->color.g = 0.5f; }, true},
        {"an alpha step", [](GameObject& b, GameObject&) { b.image()->color.a = 0.99f; }, true},
        {"a move", [](GameObject& b, GameObject&) { b.transform().localPosition.x += 1; }, true},
        {"a text", [](GameObject&, GameObject& l) { l.text()->text = "51"; }, true},
        {"hidden", [](GameObject&, GameObject& l) { l.setActive(false); }, true},
        {"a move too small to show", [](GameObject& b, GameObject&) { b.image()->color.r = 1 - 1e-6f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::SceneFixture scene;
        GameObject& box = scene.rootRect("box", 0, 0, 200, 200, testing::kRed);
        GameObject& label = scene.world.createRoot("label");
        label.transform().size = {400, 100};
        label.addText().text = "50";
        OffscreenCamera camera(108, 192, {}, OffscreenBackend::Software);
        SceneRenderer& renderer = *camera.sceneRenderer();
        EXPECT_TRUE(renderer.drawIfChanged(scene.world, 108, 192));  // the first frame
        EXPECT_FALSE(renderer.drawIfChanged(scene.world, 108, 192));
        if (c.change) c.change(box, label);
        EXPECT_EQ(renderer.drawIfChanged(scene.world, 108, 192), c.drawn);
        EXPECT_TRUE(renderer.drawIfChanged(scene.world, 216, 384));  // another size is a new frame
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StandingLayerPictures,
                         ::testing::Values(OffscreenBackend::Automatic, OffscreenBackend::Software),
                         [](const auto& param) {
                             return std::string(param.param == OffscreenBackend::Software ? "Software" : "Automatic");
                         });

}  // namespace
}  // namespace bv
