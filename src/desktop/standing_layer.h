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
class StandingLayer {
public:
    static constexpr std::size_t kSettleFrames = 30;

    explicit StandingLayer(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Draws `frame` on the renderer's current target (`width` x `height` pixels), clearing it
    /// first. `unchanged`: how many calls from the start are the same as in the last frame.
    void draw(const DrawList& frame, std::size_t unchanged, int width, int height);
    /// Forgets the layer (it is made again when the frames stand still).
    void drop();
    /// How many calls the layer holds.
    [[nodiscard]] std::size_t heldCalls() const { return held_; }

private:
    [[nodiscard]] bool holds(const DrawList& frame) const;
    bool makeTexture(int width, int height);
    void paint(const DrawList& frame, std::size_t from, std::size_t to);

    SDL_Renderer* renderer_;
    TexturePtr texture_;
    int width_ = 0, height_ = 0;
    DrawList source_;       ///< the frame the layer was last painted from
    std::size_t held_ = 0;  ///< calls [0, held_) of `source_` are in the layer
    std::array<std::size_t, kSettleFrames> recent_{};  ///< the last frames' unchanged runs
    std::size_t next_ = 0;
};

}  // namespace bv
