#pragma once
#include <array>
#include <cstddef>

#include "desktop/draw_list.h"
#include "desktop/sdl_handles.h"

struct SDL_Renderer;

namespace bv {

/// The standing part of a scene kept drawn in a texture of the output's size: the calls from
/// the start of the frame that have stood still over the last frames (background, cabinet,
/// frames, labels that do not change). A frame is then that texture copied whole onto the
/// output and the calls after it. The layer starts from the cleared output's opaque black and
/// is copied without blending, so every pixel is the one the calls themselves would make.
///
/// The layer follows the frames: it grows over calls that have stood still for
/// `kSettleFrames` frames, and is made again when a call it holds changes (a scene change, an
/// object below the rest starting to move); until then a frame is drawn call by call.
///
/// On the GPU the last frame is kept too (a canvas). Where little of the picture changed (the
/// idle lights breathing, the reels turning in their windows), only the changed rectangles
/// are drawn again on it (`changedRegions`): the layer's pixels there, then the calls above
/// the layer that touch them, clipped to them; the canvas is then copied onto the output. A
/// GPU's clip is a scissor, which leaves the pixels inside as they would be without it. SDL's
/// software renderer samples a scaled copy it clips anew, so there frames are drawn whole.
class StandingLayer {
public:
    static constexpr std::size_t kSettleFrames = 30;

    explicit StandingLayer(SDL_Renderer* renderer);

    /// Draws `frame` on the renderer's current target (`width` x `height` pixels), clearing it
    /// first. `last`: the frame drawn before; `unchanged`: how many calls from the start the
    /// two have the same.
    void draw(const DrawList& frame, const DrawList& last, std::size_t unchanged, int width, int height);
    /// Forgets the layer (it is made again when the frames stand still).
    void drop();
    /// How many calls the layer holds.
    [[nodiscard]] std::size_t heldCalls() const { return held_; }
    /// Whether the last frame was drawn in changed rectangles only.
    [[nodiscard]] bool drewInParts() const { return inParts_; }

private:
    [[nodiscard]] bool holds(const DrawList& frame) const;
    static TexturePtr makeTarget(SDL_Renderer* renderer, int width, int height);
    void paint(const DrawList& frame, std::size_t from, std::size_t to);
    /// The layer and the calls above it, on the current target.
    void drawWhole(const DrawList& frame);
    /// Draws the rectangles where `frame` differs from `last` on the canvas; false when too
    /// much changed.
    bool drawChangedParts(const DrawList& frame, const DrawList& last, std::size_t unchanged);

    SDL_Renderer* renderer_;
    bool software_;
    TexturePtr texture_;
    TexturePtr canvas_;         ///< the last frame (GPU only)
    bool canvasHolds_ = false;  ///< the canvas holds the last frame drawn
    bool inParts_ = false;
    int width_ = 0, height_ = 0;
    DrawList source_;       ///< the frame the layer was last painted from
    std::size_t held_ = 0;  ///< calls [0, held_) of `source_` are in the layer
    std::array<std::size_t, kSettleFrames> recent_{};  ///< the last frames' unchanged runs
    std::size_t next_ = 0;
};

}  // namespace bv
