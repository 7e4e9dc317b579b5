/*
 * Encodes a surface as PNG into a std::string by giving SDL_image a custom SDL_RWops whose
 * callbacks append to that string. The string belongs to pngBytes and the stream only points at
 * it, so it has to outlive the stream.
 */
#include "desktop/png_bytes.h"

#include <SDL.h>
#include <SDL_image.h>

namespace bv {

namespace {

std::string& bytesOf(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }

// A stream that only grows: the PNG writer writes in order and asks where it is at most.
Sint64 sizeOf(SDL_RWops* rw) { return static_cast<Sint64>(bytesOf(rw).size()); }
// Only a zero move from the current place or the end succeeds, giving the length so far; others
// return -1.
Sint64 seekIn(SDL_RWops* rw, Sint64 offset, int whence) {
    const Sint64 end = sizeOf(rw);
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return end;
    return SDL_SetError("a PNG in memory is written in order");
}
size_t readNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t append(SDL_RWops* rw, const void* from, size_t size, size_t count) {
    bytesOf(rw).append(static_cast<const char*>(from), size * count);
    return count;
}
int closeStream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::optional<std::string> pngBytes(SDL_Surface* picture) {
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return std::nullopt;
    rw->size = sizeOf;
    rw->seek = seekIn;
    rw->read = readNothing;
    rw->write = append;
    rw->close = closeStream;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    // The 1 makes this call close the stream, so closeStream frees it, not this function.
    if (IMG_SavePNG_RW(picture, rw, 1) != 0) return std::nullopt;
    return bytes;
}

}  // namespace bv
