#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"

#include <emscripten.h>

#include <string>

#include "engine/automation/PlayerInput.h"

namespace {
GameRun* run = nullptr;  // lives as long as the page

void frame() {
    if (run->frame()) return;
    emscripten_cancel_main_loop();
    run->finish();
}
}  // namespace

void runInBrowser(std::unique_ptr<GameRun> game) {
    run = game.release();
    emscripten_set_main_loop(frame, 0, false);
}

// What the page's tests ask of the running game (tests/web/web-test.mjs), as the desktop's
// scripts ask it through expect-scene and tap-object.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* quizzlo_scene() {
    return run ? run->engine().sceneName().c_str() : "";
}

// "x y": the canvas pixel at the centre of the shown object's touch area; "" when none shows.
EMSCRIPTEN_KEEPALIVE const char* quizzlo_object_point(const char* name) {
    static std::string answer;
    answer.clear();
    if (!run) return "";
    eng::PlayerInput input(run->engine());
    if (eng::GameObject* o = input.shownObject(name)) {
        eng::Vec2 p = input.centreOnScreen(*o);
        answer = std::to_string(p.x) + " " + std::to_string(p.y);
    }
    return answer.c_str();
}
}
#endif
