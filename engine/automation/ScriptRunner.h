#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Engine;
class PlayerInput;

// Drives the game from a script, one command a line, as a player would:
//   frames N | wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | tap-object NAME [TIMES] |
//   drag-object NAME X Y SECONDS | drag-object-to NAME TARGET SECONDS | press-object NAME |
//   move-by DX DY SECONDS | move-to-object NAME SECONDS | release |
//   if-shows NAME SPRITE ... end | expect-scene NAME | screenshot PNG | quit
// Blank lines and lines starting with # are skipped. Positions are 1280x720 reference pixels.
class ScriptRunner {
public:
    struct Command {
        std::string verb;
        std::vector<std::string> args;
        std::vector<float> numbers;
        int line = 0;
        size_t skipTo = 0;  // an if-shows: the index of its end
    };

    // Reads the whole script first, so a malformed line stops it before anything runs.
    static std::optional<ScriptRunner> parse(const std::string& text, std::string& error);
    static std::optional<ScriptRunner> load(const std::string& file, std::string& error);

    // Called before each frame: queues the input that frame needs. False once the script is
    // over, failed or asked to quit.
    bool beforeFrame(Engine& engine);
    // Runs the whole script on fixed frames of `frameSeconds`, and one frame more so that its
    // last release lands; false when it failed (failure() says why). `afterFrame`, when set,
    // runs after each frame.
    bool playThrough(Engine& engine, float frameSeconds,
                     const std::function<void()>& afterFrame = {});
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    bool quit() const { return quit_; }
    bool done() const { return index_ >= commands_.size() || quit_ || failed(); }

private:
    // What a verb's handler asks of the frame: go on to the next command in this frame, let
    // the frame run, or stop the script.
    enum class Step { Next, Frame, Stop };
    using Handler = Step (ScriptRunner::*)(const Command&, Engine&, PlayerInput&);
    Step frames(const Command& c, Engine& engine, PlayerInput& input);
    Step wait(const Command& c, Engine& engine, PlayerInput& input);
    Step tap(const Command& c, Engine& engine, PlayerInput& input);
    Step drag(const Command& c, Engine& engine, PlayerInput& input);
    Step press(const Command& c, Engine& engine, PlayerInput& input);
    Step move(const Command& c, Engine& engine, PlayerInput& input);
    Step release(const Command& c, Engine& engine, PlayerInput& input);
    Step ifShows(const Command& c, Engine& engine, PlayerInput& input);
    Step endIf(const Command& c, Engine& engine, PlayerInput& input);
    Step expectScene(const Command& c, Engine& engine, PlayerInput& input);
    Step screenshot(const Command& c, Engine& engine, PlayerInput& input);
    Step stop(const Command& c, Engine& engine, PlayerInput& input);
    static const std::map<std::string, Handler>& handlers();

    void fail(const Command& c, const std::string& why);
    // Where a tap or drag presses: a reference position, or the centre of a shown object (false,
    // the script failed, when none of that name is shown).
    bool pressPoint(const Command& c, bool byPosition, PlayerInput& input);
    bool centreOf(const Command& c, const std::string& name, PlayerInput& input, Vec2& out);
    void startGlide(Vec2 from, Vec2 to, float seconds);
    bool glide(PlayerInput& input);
    void next();
    std::vector<Command> commands_;
    size_t index_ = 0;
    int phase_ = 0, steps_ = 0;
    double startTime_ = 0;
    Vec2 from_, to_, finger_;
    bool fingerDown_ = false;  // between a press-object and its release
    std::string failure_;
    bool quit_ = false;
};

}  // namespace eng
