/*
 * Wraps SDL's folder lookups as strings, freeing SDL's buffer once it is copied.
 */
#include "engine/sdl/DataDir.h"

#include <SDL.h>

namespace eng {

std::string defaultDataDir() {
#ifdef __EMSCRIPTEN__
    return "/data";  // where the page mounts the IndexedDB folder
#endif
    char* p = SDL_GetPrefPath("Quizzlo", "Quizzlo");
    if (!p) return ".";
    std::string dir = p;
    SDL_free(p);
    // SDL ends the path with a separator; a '/' is dropped, so "/saves/" becomes "/saves".
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string executableDir() {
    char* p = SDL_GetBasePath();
    if (!p) return {};
    std::string dir = p;
    SDL_free(p);
    return dir;
}

}  // namespace eng
