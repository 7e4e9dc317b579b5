/*
 * Draws a frame by reusing pixels from earlier ones: a layer texture holds the leading calls that
 * have settled, and on a GPU a canvas holds the last whole picture. Each draw first updates the
 * layer, then redraws either the changed rectangles or everything above the layer, and finally
 * copies the canvas to the output. If a target cannot be made or set, the frame is drawn directly
 * instead. A nonzero held_ means that texture_ exists and contains those calls, which the drawing
 * methods rely on without checking.
 */
#include "desktop/standing_layer.h"

#include <SDL.h>

#include <algorithm>

#include "desktop/changed_regions.h"

namespace bv {

namespace {

/// Sets a render target for a scope and puts the one before back.
class TargetScope {
public:
    TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
        : renderer_(renderer), before_(SDL_GetRenderTarget(renderer)), ok_(SDL_SetRenderTarget(renderer, target) == 0) {}
    ~TargetScope() { SDL_SetRenderTarget(renderer_, before_); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }

private:
    SDL_Renderer* renderer_;
    // Declared before ok_ because members are initialised in declaration order: the old target
    // must be read before the new one is set.
    SDL_Texture* before_;
    bool ok_;
};

void clearBlack(SDL_Renderer* r) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

}  // namespace

StandingLayer::StandingLayer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // When the renderer cannot be queried it is treated as software, which takes the path without
    // a canvas.
    software_ = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
                (info.flags & SDL_RENDERER_ACCELERATED) == 0;
}

void StandingLayer::draw(const DrawList& frame, const DrawList& last, std::size_t unchanged, int width, int height) {
    if (width != width_ || height != height_) {
        drop();
        width_ = width;
        height_ = height;
    }
    recent_[next_] = unchanged;
    next_ = (next_ + 1) % recent_.size();
    // The texture itself is kept; the next paint starts from call 0 and clears it.
    if (held_ > 0 && !holds(frame)) held_ = 0;
    // The calls that stood still over every recent frame.
    const std::size_t settled = std::min(*std::min_element(recent_.begin(), recent_.end()), frame.size());
    if (settled > held_) paint(frame, held_, settled);

    inParts_ = false;
    if (software_) {
        drawWhole(frame);
        return;
    }
    if (!canvas_) canvas_ = makeTarget(renderer_, width, height);
    if (!canvas_) {
        drawWhole(frame);
        return;
    }
    inParts_ = canvasHolds_ && drawChangedParts(frame, last, unchanged);
    if (!inParts_) {
        // This scope must end before the copy below, which has to land on the caller's target and
        // not on the canvas itself.
        const TargetScope onCanvas(renderer_, canvas_.get());
        canvasHolds_ = onCanvas.ok();
        if (!canvasHolds_) {
            canvas_.reset();
            drawWhole(frame);  // on the output after all
            return;
        }
        drawWhole(frame);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
}

void StandingLayer::drawWhole(const DrawList& frame) {
    if (held_ == 0) {
        clearBlack(renderer_);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
    }
    frame.play(renderer_, held_, frame.size());
}

bool StandingLayer::drawChangedParts(const DrawList& frame, const DrawList& last, std::size_t unchanged) {
    const auto regions = changedRegions(frame, last, unchanged, width_, height_);
    if (!regions) return false;
    const TargetScope onCanvas(renderer_, canvas_.get());
    if (!onCanvas.ok()) return false;
    for (const SDL_Rect& r : *regions) {
        // A clip left from the rectangle before would cut off the restored background.
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (held_ > 0) {
            SDL_RenderCopy(renderer_, texture_.get(), &r, &r);
        } else {
            // Without blending the fill replaces the old pixels. SDL_RenderClear would not do
            // here, as it ignores the clip and wipes the whole canvas.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &r);
        }
        frame.playWithin(renderer_, held_, frame.size(), r);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void StandingLayer::drop() {
    texture_.reset();
    canvas_.reset();
    canvasHolds_ = false;
    held_ = 0;
    source_.clear();
    recent_.fill(0);
}

// A frame shorter than the layer cannot match, since the layer would show calls that the frame no
// longer has.
bool StandingLayer::holds(const DrawList& frame) const {
    return frame.size() >= held_ && frame.commonPrefix(source_, held_) == held_;
}

TexturePtr StandingLayer::makeTarget(SDL_Renderer* renderer, int width, int height) {
    TexturePtr t{SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height)};
    if (!t) return t;
    // A copy of the whole texture (or of a part onto the same place) puts its pixels there as
    // they are.
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    return t;
}

// Adds calls [from, to) on top of what the texture already shows, so from must equal held_; only a
// start at 0 clears it. The frame is copied to source_ for holds to compare against later.
void StandingLayer::paint(const DrawList& frame, std::size_t from, std::size_t to) {
    if (!texture_) texture_ = makeTarget(renderer_, width_, height_);
    if (!texture_) return;
    const TargetScope onLayer(renderer_, texture_.get());
    if (!onLayer.ok()) {
        drop();
        return;
    }
    if (from == 0) clearBlack(renderer_);
    frame.play(renderer_, from, to);
    SDL_RenderSetClipRect(renderer_, nullptr);
    held_ = to;
    source_ = frame;
}

}  // namespace bv
