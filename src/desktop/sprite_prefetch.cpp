/*
 * Finds the sprites a world's shown images need and rasterises them in the background. The
 * constructor walks the world on the calling thread and hands makeBatch its own copy of names and
 * sizes; take collects the result.
 */
#include "desktop/sprite_prefetch.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "runtime/scene_walk.h"
#include "runtime/world.h"

namespace bv {

namespace {
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

bool imageShows(const Image& image, Vec2 size) {
    if (!image.visible || image.color.a <= 0 || size.x == 0 || size.y == 0) return false;
    return image.fill == FillMethod::None || std::clamp(image.fillAmount, 0.0f, 1.0f) > 0;
}

void collectSpriteWants(const World& world, const CanvasFit& fit, std::vector<SpriteCache::Want>& out) {
    walkShown(world, fit, [&out](const GameObject& o, const Affine2& m, const PixelBox& clip) {
        const Image* image = o.image();
        const Vec2 size = o.transform().size;
        if (!image || image->sprite.empty() || !imageShows(*image, size)) return;
        if (boundsOf(m, size).intersect(clip).empty()) return;
        // The transformed unit vectors give the pixels per unit along each axis, whatever the
        // rotation: a 100 x 50 image scaled by 2 and turned 90 degrees is wanted at 200 x 100.
        out.push_back({&image->sprite, size.x * length(m.applyVector({1, 0})), size.y * length(m.applyVector({0, 1}))});
    });
}

struct SpritePrefetch::Work {
    std::future<SpriteCache::Batch> batch;
};

SpritePrefetch::SpritePrefetch(const World& world, int outputWidth, int outputHeight, std::filesystem::path artDir)
    : work_(std::make_unique<Work>()) {
    std::vector<SpriteCache::Want> wants;
    collectSpriteWants(world, CanvasFit::forOutput(outputWidth, outputHeight), wants);
    std::vector<SpriteCache::NamedWant> named;
    named.reserve(wants.size());
    // Names are copied since the wants point into the world, which may change while the worker
    // runs.
    for (const auto& w : wants) named.push_back({*w.sprite, w.pixelWidth, w.pixelHeight});
    work_->batch = std::async(std::launch::async, [dir = std::move(artDir), named = std::move(named)] {
        return SpriteCache::makeBatch(dir, named);
    });
}

SpritePrefetch::~SpritePrefetch() {
    if (work_->batch.valid()) work_->batch.wait();
}

SpriteCache::Batch SpritePrefetch::take() {
    // The future is no longer valid after get, so a second call returns an empty batch.
    if (!work_->batch.valid()) return {};
    return work_->batch.get();
}

}  // namespace bv
