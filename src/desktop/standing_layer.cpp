#include "desktop/standing_layer.h"

#include <SDL.h>

#include <algorithm>

namespace bv {

void StandingLayer::draw(const DrawList& frame, std::size_t unchanged, int width, int height) {
    if (width != width_ || height != height_) {
        drop();
        width_ = width;
        height_ = height;
    }
    recent_[next_] = unchanged;
    next_ = (next_ + 1) % recent_.size();
    if (held_ > 0 && !holds(frame)) held_ = 0;
    // The calls that stood still over every recent frame.
    const std::size_t settled = std::min(*std::min_element(recent_.begin(), recent_.end()), frame.size());
    if (settled > held_) paint(frame, held_, settled);

    SDL_RenderSetClipRect(renderer_, nullptr);
    if (held_ == 0) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    } else {
        SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
    }
    frame.play(renderer_, held_, frame.size());
}

void StandingLayer::drop() {
    texture_.reset();
    held_ = 0;
    source_.clear();
    recent_.fill(0);
}

bool StandingLayer::holds(const DrawList& frame) const {
    return frame.size() >= held_ && frame.commonPrefix(source_, held_) == held_;
}

bool StandingLayer::makeTexture(int width, int height) {
    texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!texture_) return false;
    // A copy of the whole layer onto the output puts its pixels there as they are.
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    return true;
}

void StandingLayer::paint(const DrawList& frame, std::size_t from, std::size_t to) {
    if (!texture_ && !makeTexture(width_, height_)) return;
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture_.get()) != 0) {
        drop();
        return;
    }
    if (from == 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    frame.play(renderer_, from, to);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, output);
    held_ = to;
    source_ = frame;
}

}  // namespace bv
