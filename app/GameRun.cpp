/*
 * Sets the game up in the constructor, then advances it one turn for each call of frame() until a
 * script, a frame count or the game itself ends it. Failures on the way are kept in code_, which
 * finish() returns, so finish() belongs after the last frame().
 */
#include "app/GameRun.h"

#include <cstdio>
#include <string>

#include "engine/runtime/StartupTrace.h"
#include "game/GameSession.h"

namespace {
constexpr const char* kFirstScene = "LoadScene";
}

GameRun::GameRun(const CommandLine& cl, std::unique_ptr<eng::Platform> platform,
                 std::unique_ptr<eng::Prefs> prefs, const eng::ClassRegistry& classes,
                 eng::EngineConfig config, std::optional<eng::ScriptRunner> script)
    : cl_(cl),
      platform_(std::move(platform)),
      prefs_(std::move(prefs)),
      script_(std::move(script)),
      engine_(std::make_unique<eng::Engine>(*platform_, *prefs_, classes, std::move(config))) {
    if (cl_.profile) engine_->setProfiler(&profiler_);
    beginGameSession(*engine_);
    eng::StartupTrace::mark("engine-made");
    bool opened = engine_->openSceneNow(cl_.scene.empty() ? kFirstScene : cl_.scene);
    eng::StartupTrace::mark("screen-opened");
    if (!opened && cl_.headless) code_ = 1;
    // Turns left once no script is driving, counted down only when headless: the --frames value if
    // given, else none after a script and one for a plain headless run.
    extra_ = cl_.frames ? *cl_.frames : (script_ ? 0 : (cl_.headless ? 1 : -1));
}

GameRun::~GameRun() = default;

bool GameRun::frame() {
    if (engine_->quitRequested()) return false;
    bool scripted = script_ && script_->beforeFrame(*engine_);
    if (script_ && script_->failed()) {
        std::fprintf(stderr, "quizzlo: %s\n", script_->failure().c_str());
        code_ = 1;
        return false;
    }
    if (script_ && script_->quit()) return false;
    if (!scripted) {
        // With extra_ at 2, two calls go on and the third finds 0 and stops. Scripted turns are
        // not counted here, whereas the windowed limit below compares frame_, which includes them.
        if (cl_.headless && extra_ >= 0 && extra_-- == 0) return false;
        if (!cl_.headless && cl_.frames && frame_ >= *cl_.frames) return false;
    }
    engine_->frame();
    // A screen opened on the way (from the map, say) that did not load fails the run.
    if (cl_.headless && !engine_->loadErrors().empty()) code_ = 1;
    if (++frame_ == 1 && eng::StartupTrace::active()) {
        eng::StartupTrace::mark("frame-updated");
        if (cl_.headless) engine_->render();  // what a window would present
        std::fputs(eng::StartupTrace::finish().c_str(), stderr);
    }
    return true;
}

int GameRun::finish() {
    if (!cl_.screenshot.empty() && !engine_->screenshot(cl_.screenshot)) code_ = 1;
    if (cl_.profile) std::fputs(profiler_.report().c_str(), stdout);
    std::fflush(stdout);
    endGameSession();
    return code_;
}
