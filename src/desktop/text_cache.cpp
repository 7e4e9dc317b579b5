/*
 * Turns strings into SDL textures and keeps them, so that a repeated request costs a lookup
 * instead of a render and an upload. A miss in get takes an open font from font, renders a surface
 * and uploads it. Both maps are stamped with the frame counter that endFrame advances, and the
 * oldest stamp goes first when room is needed. A pointer from get survives the endFrame of the
 * frame it was last asked for in; a later one may free it.
 */
#include "desktop/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "desktop/draw_list.h"
#include "desktop/sdl_handles.h"

namespace bv {

namespace {
constexpr std::size_t kMaxFonts = 24;
constexpr int kMaxPixelSize = 1000;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts, std::size_t pixelBudget)
    : renderer_(renderer), files_(std::move(fonts)), budget_(pixelBudget) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "text disabled: %s", TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.rendered.texture);
    // Fonts must be closed while SDL_ttf is still up, so this comes before TTF_Quit.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
    if (ttfReady_) TTF_Quit();
}

int TextCache::quantize(float pixelSize) {
    const int n = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize);
    int step = 1;
    while (step * 2 * 32 <= n) step *= 2;  // the largest power of two up to n / 32
    // Rounds up to the step: 101 has step 2 and gives 102, 201 has step 4 and gives 204. The cap
    // matters near the top, where 995 with step 16 would become 1008.
    return std::min((n + step - 1) / step * step, kMaxPixelSize);
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = frame_;
        return it->second.font;
    }
    // Opened before anything is evicted, so a failed open costs no cached font.
    TTF_Font* f = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), pixelSize);
    if (!f) {
        if (!reportedFontFailure_)
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot open font: %s", TTF_GetError());
        reportedFontFailure_ = true;
        return nullptr;
    }
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](const auto& x, const auto& y) { return x.second.lastUse < y.second.lastUse; });
        // Textures already made from this font stay valid; only its TTF_Font pointer dies.
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_.emplace(key, FontEntry{f, frame_});
    return f;
}

const TextCache::Rendered* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                          int align) {
    if (!ttfReady_ || text.empty() || pixelSize < 1) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    std::string key = text;
    // The separator keeps the text's own digits apart from the size: without it "1" at 12 and "11"
    // at 2 would both begin "112".
    key += '\x1f';
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "a" + std::to_string(align);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return &it->second.rendered;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    int lineWidth = 0, lineHeight = 0;
    TTF_SizeUTF8(f, text.c_str(), &lineWidth, &lineHeight);
    const bool multiLine = text.find('\n') != std::string::npos;
    // A text without a space has nowhere to wrap, so it stays on one line and can come out wider
    // than wrapWidth; shrinkToFit handles that.
    const bool tooWide = wrapWidth > 0 && lineWidth > wrapWidth && text.find(' ') != std::string::npos;
    SurfacePtr surface;
    if (multiLine || tooWide) {
        TTF_SetFontWrappedAlign(f, align < 0 ? TTF_WRAPPED_ALIGN_LEFT
                                   : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER);
        // A wrap length of 0 breaks at newlines only.
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                                     tooWide ? static_cast<Uint32>(wrapWidth) : 0));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(f, text.c_str(), white));
    }
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const std::size_t pixels = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h);
    auto [it, inserted] = entries_.emplace(std::move(key), Entry{{texture, surface->w, surface->h, nextPictureSerial()}, pixels, frame_});
    pixels_ += pixels;
    // Elements of an unordered_map keep their address when it rehashes, so later insertions leave
    // this pointer valid.
    return &it->second.rendered;
}

void TextCache::endFrame() {
    if (pixels_ > budget_) {
        std::vector<std::pair<std::uint64_t, std::string>> byAge;
        // Texts used in this frame are spared, so the cache can stay over budget when one frame
        // needs that much.
        for (auto& [key, e] : entries_)
            if (e.lastUse < frame_) byAge.emplace_back(e.lastUse, key);
        std::sort(byAge.begin(), byAge.end());
        for (auto& [use, key] : byAge) {
            if (pixels_ <= budget_) break;
            auto it = entries_.find(key);
            pixels_ -= it->second.pixels;
            SDL_DestroyTexture(it->second.rendered.texture);
            entries_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace bv
