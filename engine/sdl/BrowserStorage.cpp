/*
 * Calls the page's write-through hook when the page defines one; in native builds the body is
 * empty.
 */
#include "engine/sdl/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void writeBrowserDataThrough() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.quizzloWriteThrough) Module.quizzloWriteThrough();
    });
#endif
}

}  // namespace eng
