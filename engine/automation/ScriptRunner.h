#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Engine;
class PlayerInput;

// Drives the game from a script, one command a line, as a player would:
//   frames N | wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | tap-object NAME |
//   drag-object NAME X Y SECONDS | expect-scene NAME | screenshot PNG | quit
// Blank lines and lines starting with # are skipped. Positions are 1280x720 reference pixels.
class ScriptRunner {
public:
    struct Command {
        std::string verb;
        std::vector<std::string> args;
        std::vector<float> numbers;
        int line = 0;
    };

    // Reads the whole script first, so a malformed line stops it before anything runs.
    static std::optional<ScriptRunner> parse(const std::string& text, std::string& error);
    static std::optional<ScriptRunner> load(const std::string& file, std::string& error);

    // Called before each frame: queues the input that frame needs. False once the script is
    // over, failed or asked to quit.
    bool beforeFrame(Engine& engine);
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
    Step expectScene(const Command& c, Engine& engine, PlayerInput& input);
    Step screenshot(const Command& c, Engine& engine, PlayerInput& input);
    Step stop(const Command& c, Engine& engine, PlayerInput& input);
    static const std::map<std::string, Handler>& handlers();

    void fail(const Command& c, const std::string& why);
    // Where a tap or drag presses: a reference position, or the centre of a shown object (false,
    // the script failed, when none of that name is shown).
    bool pressPoint(const Command& c, bool byPosition, PlayerInput& input);
    void next();
    std::vector<Command> commands_;
    size_t index_ = 0;
    int phase_ = 0, steps_ = 0;
    double startTime_ = 0;
    Vec2 from_, to_;
    std::string failure_;
    bool quit_ = false;
};

}  // namespace eng
