#include "desktop/graphics_driver.h"

#include <SDL.h>

namespace bv {

void keepGraphicsDriverLoaded() {
    static bool kept = false;
    if (kept || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    kept = true;
    // One more reference on each, never given back.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_LoadLibrary(nullptr);
}

}  // namespace bv
