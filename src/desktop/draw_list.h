#pragma once
// A frame's drawing as data: every call the scene renderer makes, in order, with what it
// draws (a texture and the picture it holds), where and how. Two frames' lists compare call
// by call, so a frame can tell what changed since the last one, and a run of calls can be
// played into any target (the output or a cached layer) with the same pixels.
#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bv {

/// A new number for a picture a texture is made to hold: rasters and texts never share one,
/// so a call names what it draws even after its texture has gone and the address come back.
inline std::uint64_t nextPictureSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

/// One drawing call.
struct DrawCall {
    enum class Kind : std::uint8_t {
        Fill,   ///< a plain rectangle in `color`
        Copy,   ///< `src` of the texture onto `dst`, turned by `angle` and mirrored when asked
        Mesh,   ///< triangles (the vertex and index ranges) with the texture or none
    };
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool mirrored = false;  ///< flipped vertically (with `angle`, any mirror image)
    SDL_Color color{255, 255, 255, 255};
    SDL_Texture* texture = nullptr;
    std::uint64_t picture = 0;  ///< what the texture holds (0: no texture)
    SDL_Rect clip{};
    SDL_Rect bounds{};  ///< the pixels it can touch (within `clip`)
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

/// The calls of one frame, and the vertices and indices of its meshes.
class DrawList {
public:
    void clear();
    void fill(const SDL_Rect& clip, const SDL_FRect& dst, SDL_Color color, SDL_BlendMode blend);
    void copy(const SDL_Rect& clip, SDL_Texture* texture, std::uint64_t picture, const SDL_Rect& src,
              const SDL_FRect& dst, double angle, bool mirrored, SDL_Color color, SDL_BlendMode blend);
    /// A mesh whose vertices and indices follow (addVertex, addIndex) until the next call.
    void beginMesh(const SDL_Rect& clip, SDL_Texture* texture, std::uint64_t picture, SDL_BlendMode blend);
    int addVertex(const SDL_Vertex& v);  ///< its index within the mesh
    void addIndex(int i);
    /// Drops a mesh that got no triangle.
    void endMesh();

    [[nodiscard]] std::size_t size() const { return calls_.size(); }
    [[nodiscard]] bool empty() const { return calls_.empty(); }
    [[nodiscard]] const DrawCall& operator[](std::size_t i) const { return calls_[i]; }

    /// Whether call `i` here draws the same pixels as call `j` of `other` over the same ones.
    [[nodiscard]] bool same(std::size_t i, const DrawList& other, std::size_t j) const;
    /// How many calls from the start the two lists have the same (counting up to `limit`).
    [[nodiscard]] std::size_t commonPrefix(const DrawList& other, std::size_t limit = SIZE_MAX) const;
    /// Makes calls [from, to) on `renderer`'s current target. Its clip is left set.
    void play(SDL_Renderer* renderer, std::size_t from, std::size_t to) const;
    /// The same, for the pixels of `area` only: calls that touch none of it are left out, the
    /// others clipped to it as well. On the GPU a clip (a scissor) leaves the pixels inside as
    /// they would be without it; SDL's software renderer samples a scaled copy it clips anew,
    /// so there this draws other pixels than `play`.
    void playWithin(SDL_Renderer* renderer, std::size_t from, std::size_t to, const SDL_Rect& area) const;

private:
    /// A new call with what every kind has; the caller fills in the rest.
    DrawCall& add(DrawCall::Kind kind, const SDL_Rect& clip, SDL_Texture* texture, std::uint64_t picture,
                  SDL_BlendMode blend);
    void makeCall(std::size_t i, SDL_Renderer* renderer) const;
    std::vector<DrawCall> calls_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace bv
