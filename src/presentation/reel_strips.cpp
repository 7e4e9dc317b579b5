#include "presentation/reel_strips.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "machine_data/machine_data_cache.h"
#include "runtime/asset_folder.h"
#include "runtime/game_object.h"
#include "runtime/scene_fields.h"
#include "runtime/scene_loader.h"

namespace bv {

namespace {

constexpr float kPitch = 200;
constexpr float kLoopBottom = -300;
constexpr float kSettleDrop = 25;
constexpr float kNudgeMove = 100;

bool artworkExists(const std::string& sprite) {
    std::error_code ec;
    const auto file = artworkFile(sprite);
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

}  // namespace

void ReelStrips::configure(const SceneFields& f) {
    const std::string machine = f.text("machine");
    try {
        data_ = machineDataFor(machine);
    } catch (const MachineDataError& e) {
        throw SceneError("reelStrips: the machine's data cannot be used: " + std::string(e.what()));
    }
    art_ = f.text("art");
    for (auto& [code, name] : f.textPairs("pictures")) pictureNames_[code] = name;
    symbolSize_ = static_cast<float>(f.number("symbolSize", symbolSize_));
    const std::vector<ObjectRef> reels = f.objects("reels");
    if (reels.size() != 3) throw SceneError("reelStrips: field \"reels\": expected the 3 reel objects");
    for (int r = 0; r < 3; ++r) build(*reels[static_cast<std::size_t>(r)].get(), r);
    // Every highlight the reels can show, so that a missing one is known before it is needed.
    for (int r = 0; r < 3; ++r)
        for (const StripStop& stop : data_->strips[static_cast<std::size_t>(r)])
            if (stop.symbol != kBlankSymbol && !(r == 2 && stop.id == data_->wheelSymbolId))
                (void)highlightSprite(r, stop.id);
}

SymbolId ReelStrips::symbolAt(int reel, int k) const {
    const auto& strip = data_->strips[static_cast<std::size_t>(reel)];
    const auto& fill = data_->loopFill[static_cast<std::size_t>(reel)];
    const int period = static_cast<int>(strip.size() + fill.size());
    const int j = ((k % period) + period) % period;
    const auto n = static_cast<int>(strip.size());
    return j < n ? strip[static_cast<std::size_t>(j)].symbol : fill[static_cast<std::size_t>(j - n)];
}

namespace {

/// The copies a looping reel's picture trails above it (the reel runs down): how far above,
/// in layout units, and how strongly.
struct Trail {
    float offset;
    float alpha;
};
constexpr Trail kTrail[] = {{-14, 0.3f}, {14, 0.34f}, {28, 0.26f}, {42, 0.2f}, {56, 0.14f}, {70, 0.09f}, {84, 0.05f}};

}  // namespace

void ReelStrips::build(GameObject& reel, int reelIndex) {
    if (trails_.size() <= static_cast<std::size_t>(reelIndex)) {
        trails_.resize(static_cast<std::size_t>(reelIndex) + 1);
        blurred_.resize(static_cast<std::size_t>(reelIndex) + 1, false);
    }
    // The heights the reel takes: the loop, the rests (with the settle's drop) and the nudges.
    const float low = std::min(kLoopBottom, static_cast<float>(data_->draw.lowestStop()) * kPitch - kSettleDrop - kNudgeMove);
    const float high = std::max(data_->loopTop, static_cast<float>(data_->draw.highestStop()) * kPitch + kNudgeMove);
    // A picture shows while any part of it is inside the reel's rectangle.
    const float reach = reel.transform().size.y / 2 + symbolSize_ / 2;
    const int first = static_cast<int>(std::ceil((low - reach) / kPitch));
    const int last = static_cast<int>(std::floor((high + reach) / kPitch));
    std::vector<std::pair<float, std::string>> pictures;
    for (int k = first; k <= last; ++k) {
        GameObject& picture = reel.addChild("");
        const float y = -kPitch * static_cast<float>(k);
        picture.transform().localPosition = {0, y, 0};
        picture.transform().size = {symbolSize_, symbolSize_};
        pictures.emplace_back(y, symbolSprite(symbolAt(reelIndex, k)));
        picture.addImage().sprite = pictures.back().second;
    }
    // Every trailing copy of the reel sits under one object drawn after the pictures, so the
    // blur is switched with one flag. The pictures are drawn in the same order as when each
    // picture carried its own copies: a copy overlaps only its own picture and the one drawn
    // before it, and the copies keep their order among themselves.
    GameObject& trails = reel.addChild("");
    for (const auto& [y, sprite] : pictures)
        for (const auto& trail : kTrail) {
            GameObject& copy = trails.addChild("");
            copy.transform().localPosition = {0, y + trail.offset, 0};
            copy.transform().size = {symbolSize_, symbolSize_};
            Image& image = copy.addImage();
            image.sprite = sprite;
            image.color.a = trail.alpha;
        }
    trails.setActive(false);
    trails_[static_cast<std::size_t>(reelIndex)] = &trails;
}

void ReelStrips::setBlurred(int reel, bool blurred) {
    const auto r = static_cast<std::size_t>(reel);
    if (r >= blurred_.size() || blurred_[r] == blurred) return;
    blurred_[r] = blurred;
    if (auto* o = trails_[r].get()) o->setActive(blurred);
}

bool ReelStrips::blurred(int reel) const {
    const auto r = static_cast<std::size_t>(reel);
    return r < blurred_.size() && blurred_[r];
}

std::string ReelStrips::picture(const char* kind, SymbolId symbol) const {
    const std::string& code = data_->symbols.at(symbol);
    const auto named = pictureNames_.find(code);
    std::string sprite = art_ + kind + (named != pictureNames_.end() ? named->second : code);
    if (artworkExists(sprite)) return sprite;
    if (std::find(missing_.begin(), missing_.end(), sprite) == missing_.end()) missing_.push_back(sprite);
    return kMissingArt;
}

std::string ReelStrips::symbolSprite(SymbolId symbol) const { return picture("symbol_", symbol); }

std::string ReelStrips::highlightSprite(int reel, int id) const {
    const auto known = highlights_.find({reel, id});
    if (known != highlights_.end()) return known->second;
    auto withId = [&](int r) -> const StripStop* {
        for (const StripStop& stop : data_->strips[static_cast<std::size_t>(r)])
            if (stop.id == id && stop.symbol != kBlankSymbol) return &stop;
        return nullptr;
    };
    const StripStop* stop = reel >= 0 && reel < 3 ? withId(reel) : nullptr;
    for (int r = 0; r < 3 && !stop; ++r) stop = withId(r);
    return highlights_[{reel, id}] = stop ? picture("highlight_", stop->symbol) : kMissingArt;
}

}  // namespace bv
