#pragma once
#include <optional>
#include <string>

struct SDL_Surface;

namespace bv {

/// The picture as the bytes of a PNG file, made in memory so that the caller decides where
/// and how the file is written (runtime/output_file.h); none, with SDL's error set, when it
/// cannot be encoded.
[[nodiscard]] std::optional<std::string> pngBytes(SDL_Surface* picture);

}  // namespace bv
