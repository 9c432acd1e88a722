#pragma once
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameProfiler.h"
#include "engine/runtime/Platform.h"

// One run of the game after its start: the engine on its platform, with the command line's
// script, frame count, screenshot and profile. frame() is the loop's one turn, whichever loop
// calls it: the desktop's own, or the browser's once a display frame.
class GameRun {
public:
    GameRun(const CommandLine& cl, std::unique_ptr<eng::Platform> platform,
            std::unique_ptr<eng::Prefs> prefs, const eng::ClassRegistry& classes,
            eng::EngineConfig config, std::optional<eng::ScriptRunner> script);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Runs one frame; false, with nothing run, once the run is over.
    bool frame();
    // The screenshot and the profile the command line asked for; the exit code.
    int finish();
    eng::Engine& engine() { return *engine_; }

private:
    const CommandLine cl_;
    std::unique_ptr<eng::Platform> platform_;
    std::unique_ptr<eng::Prefs> prefs_;
    std::optional<eng::ScriptRunner> script_;
    eng::FrameProfiler profiler_;  // outlives the engine that reports to it
    std::unique_ptr<eng::Engine> engine_;
    long frame_ = 0;
    long extra_;
    int code_ = 0;
};
