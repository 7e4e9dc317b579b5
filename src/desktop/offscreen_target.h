#pragma once
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace bv {

/// Which renderer draws offscreen frames.
enum class OffscreenBackend {
    /// The GPU renderer (OpenGL, through EGL under SDL's offscreen video driver) drawing into
    /// a texture of a hidden window; SDL's software renderer when none can be had.
    Automatic,
    /// SDL's software renderer over a plain surface: the same pixels on every machine.
    Software,
};

/// What offscreen frames are drawn into: an SDL renderer of a fixed output size and a way
/// to read its pixels back. The GPU form holds the video subsystem while it lives.
class OffscreenTarget {
public:
    /// Null (after a warning in SDL's log) when not even the software renderer can be made.
    static std::unique_ptr<OffscreenTarget> make(int width, int height, OffscreenBackend backend);
    virtual ~OffscreenTarget() = default;

    [[nodiscard]] virtual SDL_Renderer* renderer() const = 0;
    [[nodiscard]] virtual bool accelerated() const = 0;
    /// Hand the frame's queued drawing to the renderer.
    virtual void endFrame() = 0;
    /// Wait until the renderer has drawn everything handed to it.
    virtual void finish() = 0;
    /// The last frame as an ARGB8888 surface of the output size; null when it cannot be read.
    /// Owned by the target, valid until the next frame is drawn.
    virtual SDL_Surface* pixels() = 0;
};

}  // namespace bv
