// Reading artwork the way the game reads it (SDL2_image's SVG rasteriser), for the art tests.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

namespace bv::art_probe {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

struct Pixel {
    int r, g, b, a;
};

/// The picture as 32-bit RGBA, or null with the reason in SDL's error string.
inline Surface load(const std::filesystem::path& file) {
    Surface raw{IMG_Load(file.c_str())};
    if (!raw) return nullptr;
    return Surface{SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0)};
}

inline Pixel at(const SDL_Surface& s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline double visibleShare(const SDL_Surface& s) {
    long visible = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (at(s, x, y).a > 16) ++visible;
    return static_cast<double>(visible) / (static_cast<double>(s.w) * s.h);
}

/// A machine frame (1040 x 720) must leave its three reel windows of 300 x 480, centred 320
/// units apart around the frame's centre (520, 360), clear and cover the cabinet between them.
inline void expectReelWindowsClear(const SDL_Surface& s) {
    for (int centre : {200, 520, 840}) {
        SCOPED_TRACE(centre);
        for (auto [dx, dy] : {std::pair{0, 0}, {-145, -235}, {145, 235}, {-145, 235}, {145, -235}})
            EXPECT_EQ(at(s, centre + dx, 360 + dy).a, 0) << "window covered at " << dx << "," << dy;
    }
    for (auto [x, y] : {std::pair{360, 360}, {680, 360}, {25, 200}, {520, 60}, {520, 660}})
        EXPECT_EQ(at(s, x, y).a, 255) << "frame open at " << x << "," << y;
}

}  // namespace bv::art_probe
