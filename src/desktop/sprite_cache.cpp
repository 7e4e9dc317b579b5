/*
 * Turns SVG artwork into SDL textures sized for drawing and holds them under string keys. A
 * request goes from artwork text (source, load) to a rounded size and key (plan, quantize), then
 * through rasterizeAll to the upload in keep; get does this for one sprite, prepare for many at
 * once. makeBatch does the same work short of the upload and touches no cache, and adopt later
 * feeds its results through keep. Unusable artwork and failed rasters are remembered so that they
 * are not tried again every frame. endFrame has to close each frame, because its counter decides
 * which rasters may be dropped.
 */
#include "desktop/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "desktop/draw_list.h"
#include "runtime/asset_folder.h"


namespace bv {

namespace {

// Limits the side asked of the rasteriser; the other side follows the artwork's proportions and is
// not clamped here.
constexpr int kMaxSide = 4096;

/// Whether no pixel of the raster lets anything below it show through.
bool isOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    // The scan below reads each pixel as one Uint32, so any other pixel size is reported as not
    // opaque, which only costs blending.
    if (f->BytesPerPixel != 4) return false;
    if (f->Amask == 0) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        // The pitch is in bytes and may exceed four times the width, so the row is found in bytes
        // before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir, std::size_t pixelBudget)
    : renderer_(renderer), artDir_(std::move(artDir)), budget_(pixelBudget) {}

// The cache owns its textures, so it must be destroyed while the renderer still exists.
SpriteCache::~SpriteCache() {
    for (auto& [key, r] : rasters_) SDL_DestroyTexture(r.sprite.texture);
}

int SpriteCache::quantize(float pixels) {
    // Rounding up first keeps the raster from being smaller than the drawn size, except where the
    // cap cuts it.
    const int n = std::clamp(static_cast<int>(std::ceil(pixels)), 1, kMaxSide);
    // A wanted side of 300 takes the step from 4 to 16 and gives 304, so sides from 289 to 304
    // share one raster. Below 64 the step stays 4, which is more than a sixteenth: 10 becomes 12.
    int step = 4;
    while (step * 2 * 16 <= n) step *= 2;  // the largest power of two up to n / 16
    return std::min((n + step - 1) / step * step, kMaxSide);
}

std::optional<SpriteCache::Artwork> SpriteCache::load(const std::filesystem::path& artDir, const std::string& sprite,
                                                      std::string& why) {
    const std::filesystem::path file = artworkFile(artDir, sprite);
    if (file.empty()) {
        why = "not a valid artwork name";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "no such artwork";
        return std::nullopt;
    }
    Artwork art;
    art.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The rasteriser leaks on input that is no SVG at all; such a file never gets that far.
    if (art.bytes.find("<svg") == std::string::npos) {
        why = "not an SVG";
        return std::nullopt;
    }
    // The artwork's own size, to know which side to ask the rasteriser for: from the root
    // element, or, when that does not say it plainly, from a raster at that size.
    if (auto geometry = readSvgGeometry(art.bytes)) {
        art.geometry = *geometry;
        return art;
    }
    // With both sides 0 the raster comes out at the artwork's own size. Only width and height are
    // filled in from it, so bandable stays false for such artwork.
    RasterPtr natural = rasterizeWhole(art.bytes, 0, 0);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        why = "unreadable SVG";
        return std::nullopt;
    }
    art.geometry.width = static_cast<float>(natural->w);
    art.geometry.height = static_cast<float>(natural->h);
    return art;
}

// The returned pointer stays good while other artwork is added, because an unordered_map does not
// move its elements and nothing is erased from sources_. A name in missing_ is neither read from
// disk nor logged again.
const SpriteCache::Artwork* SpriteCache::source(const std::string& sprite) {
    if (auto it = sources_.find(sprite); it != sources_.end()) return &it->second;
    if (missing_.contains(sprite)) return nullptr;
    std::string why;
    std::optional<Artwork> art = load(artDir_, sprite, why);
    if (!art) {
        missing_.insert(sprite);
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "sprite '%s': %s", sprite.c_str(), why.c_str());
        return nullptr;
    }
    return &sources_.emplace(sprite, std::move(*art)).first->second;
}

bool SpriteCache::plan(const Artwork& art, const std::string& sprite, float pixelWidth, float pixelHeight, Plan& out) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(pixelWidth > 0) || !(pixelHeight > 0)) return false;
    // The rasteriser keeps the artwork's proportions; ask for the side that needs the larger
    // scale so both sides get at least the pixels they are drawn with.
    const SvgGeometry& g = art.geometry;
    // For artwork of 200 x 100 wanted at 100 x 80 the scales are 0.5 and 0.8, so the height leads:
    // the key ends in "|h80" and the raster is about 160 x 80, covering both sides.
    const bool byWidth = pixelWidth / g.width >= pixelHeight / g.height;
    const int side = quantize(byWidth ? pixelWidth : pixelHeight);
    out.width = byWidth ? side : 0;
    out.height = byWidth ? 0 : side;
    out.key = sprite;
    out.key += byWidth ? "|w" : "|h";
    out.key += std::to_string(side);
    return true;
}

// Callers check first that the key is not in rasters_: emplace would ignore a duplicate, leaving
// the new texture without an owner and its pixels counted twice. A null surface marks the key as
// failed and is logged once, while a failed upload is not marked, so a later request tries again.
SpriteCache::Sprite SpriteCache::keep(const std::string& sprite, std::string key, RasterPtr surface) {
    if (!surface) {
        if (failed_.insert(key).second)
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "sprite '%s': cannot rasterise it at %s", sprite.c_str(),
                        key.c_str() + sprite.size() + 1);
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
    if (!texture) return {};
    const bool opaque = isOpaque(surface.get());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const std::size_t pixels = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h);
    const Sprite made{texture, opaque, nextPictureSerial(), surface->w, surface->h};
    rasters_.emplace(std::move(key), Raster{made, pixels, frame_});
    pixels_ += pixels;
    return made;
}

SpriteCache::Sprite SpriteCache::get(const std::string& sprite, float pixelWidth, float pixelHeight) {
    const Artwork* art = source(sprite);
    Plan p;
    if (!art || !plan(*art, sprite, pixelWidth, pixelHeight, p)) return {};
    if (auto it = rasters_.find(p.key); it != rasters_.end()) {
        // Marking the use with the current frame keeps endFrame from dropping a texture this frame
        // draws. The caller gets a plain pointer, which a later endFrame may destroy.
        it->second.lastUse = frame_;
        return it->second.sprite;
    }
    if (failed_.contains(p.key)) return {};
    std::vector<SvgRasterJob> job(1);
    job[0] = {&art->bytes, art->geometry, p.width, p.height, nullptr};
    rasterizeAll(job);
    return keep(sprite, std::move(p.key), std::move(job[0].result));
}

void SpriteCache::prepare(const std::vector<Want>& wants) {
    std::vector<SvgRasterJob> jobs;
    std::vector<std::pair<const std::string*, std::string>> keys;  // sprite and raster key of each job
    std::unordered_set<std::string> queued;
    for (const Want& w : wants) {
        const Artwork* art = w.sprite ? source(*w.sprite) : nullptr;
        Plan p;
        if (!art || !plan(*art, *w.sprite, w.pixelWidth, w.pixelHeight, p)) continue;
        // Two wants can round to the same key; queued lets only the first become a job.
        if (rasters_.contains(p.key) || failed_.contains(p.key) || !queued.insert(p.key).second) continue;
        // The job points at the text inside sources_, which stays in place while later wants load
        // more artwork.
        jobs.push_back({&art->bytes, art->geometry, p.width, p.height, nullptr});
        keys.emplace_back(w.sprite, std::move(p.key));
    }
    if (jobs.empty()) return;
    rasterizeAll(jobs);
    for (std::size_t i = 0; i < jobs.size(); ++i) keep(*keys[i].first, std::move(keys[i].second), std::move(jobs[i].result));
}

SpriteCache::Batch SpriteCache::makeBatch(const std::filesystem::path& artDir, const std::vector<NamedWant>& wants) {
    Batch batch;
    std::unordered_set<std::string> missing, queued;
    std::vector<SvgRasterJob> jobs;
    for (const NamedWant& w : wants) {
        auto it = batch.artwork.find(w.sprite);
        if (it == batch.artwork.end()) {
            if (missing.contains(w.sprite)) continue;
            std::string why;
            std::optional<Artwork> art = load(artDir, w.sprite, why);
            if (!art) {
                missing.insert(w.sprite);
                batch.missing.emplace_back(w.sprite, std::move(why));
                continue;
            }
            it = batch.artwork.emplace(w.sprite, std::move(*art)).first;
        }
        Plan p;
        if (!plan(it->second, w.sprite, w.pixelWidth, w.pixelHeight, p) || !queued.insert(p.key).second) continue;
        // The jobs and batch.rasters grow in step, so index i means the same raster in both when
        // the results are moved over.
        jobs.push_back({&it->second.bytes, it->second.geometry, p.width, p.height, nullptr});
        batch.rasters.push_back({w.sprite, std::move(p.key), nullptr});
    }
    rasterizeAll(jobs);
    for (std::size_t i = 0; i < jobs.size(); ++i) batch.rasters[i].raster = std::move(jobs[i].result);
    return batch;
}

void SpriteCache::adopt(Batch batch) {
    // Artwork the cache has already loaded wins over the batch's copy.
    for (auto& [sprite, art] : batch.artwork) sources_.try_emplace(sprite, std::move(art));
    for (auto& [sprite, why] : batch.missing)
        if (missing_.insert(sprite).second)
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "sprite '%s': %s", sprite.c_str(), why.c_str());
    // Null rasters are passed on as well, so that keep records their keys as failed.
    for (auto& made : batch.rasters)
        if (!rasters_.contains(made.key)) keep(made.sprite, std::move(made.key), std::move(made.raster));
}

void SpriteCache::endFrame() {
    if (pixels_ > budget_) {
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        // The keys are copied out because erasing during this walk would invalidate it. Rasters
        // used in the current frame are not candidates, so the cache can stay over budget when one
        // frame needs that much.
        for (auto& [key, r] : rasters_)
            if (r.lastUse < frame_) byAge.emplace_back(r.lastUse, key);
        std::sort(byAge.begin(), byAge.end());
        for (auto& [use, key] : byAge) {
            if (pixels_ <= budget_) break;
            auto it = rasters_.find(key);
            pixels_ -= it->second.pixels;
            SDL_DestroyTexture(it->second.sprite.texture);
            rasters_.erase(it);
        }
    }
    // Advances even when nothing is dropped; otherwise rasters from earlier frames would still
    // look current.
    ++frame_;
}

}  // namespace bv
