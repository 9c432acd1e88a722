/*
 * Parses a script into commands with checked argument counts and ranges, then plays them frame by
 * frame. beforeFrame looks up the handler of the current verb and keeps going through commands
 * until one needs a frame or the script ends. Handlers that last several frames keep their
 * progress in the runner's fields, and next() clears the counters before the following command
 * starts. A new verb needs an entry in both shapes() and handlers().
 */
#include "engine/automation/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/automation/PlayerInput.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace eng {
namespace {

// What a number argument means, and so how far it may go: past these no script means what it
// says, and the frame and step counts would no longer fit their integers.
enum class Num { Frames, Seconds, Position };

// The longest drag, 86400 seconds at 60 steps each, comes to 5184000 steps, which fits an int.
float maxOf(Num n) {
    switch (n) {
        case Num::Frames:
            return 5184000;  // a day at 60 frames a second
        case Num::Seconds:
            return 86400;
        case Num::Position:
            return 100000;  // reference pixels, far off any screen
    }
    return 0;
}

struct Shape {
    size_t names;              // leading word arguments
    std::vector<Num> numbers;  // numeric arguments after them
};

const std::map<std::string, Shape>& shapes() {
    using enum Num;
    static const std::map<std::string, Shape> m = {
        {"frames", {0, {Frames}}},
        {"wait", {0, {Seconds}}},
        {"tap", {0, {Position, Position}}},
        {"drag", {0, {Position, Position, Position, Position, Seconds}}},
        {"tap-object", {1, {}}},
        {"drag-object", {1, {Position, Position, Seconds}}},
        {"expect-scene", {1, {}}},
        {"screenshot", {1, {}}},
        {"quit", {0, {}}},
    };
    return m;
}

bool parseNumber(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole word must be used up, so "12px" fails, and "inf", "nan" and overflowing values
    // fail the finite test.
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

}  // namespace

std::optional<ScriptRunner> ScriptRunner::parse(const std::string& text, std::string& error) {
    ScriptRunner r;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the text.
        ++n;
        std::istringstream words(line);
        std::vector<std::string> w;
        // Words split at white space, so a name or path cannot contain a space, and a carriage
        // return at the line's end drops away.
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty() || w[0][0] == '#') continue;
        auto shape = shapes().find(w[0]);
        std::string where = "script line " + std::to_string(n) + ": ";
        if (shape == shapes().end()) {
            error = where + "unknown command '" + w[0] + "'";
            return std::nullopt;
        }
        const Shape& form = shape->second;
        // The count includes the verb: drag-object has one name and three numbers, so it wants 5
        // words.
        size_t want = 1 + form.names + form.numbers.size();
        if (w.size() != want) {
            error = where + "'" + w[0] + "' takes " + std::to_string(want - 1) + " argument(s)";
            return std::nullopt;
        }
        Command c;
        c.verb = w[0];
        c.line = n;
        for (size_t i = 1; i <= form.names; ++i) c.args.push_back(w[i]);
        for (size_t i = 0; i < form.numbers.size(); ++i) {
            const std::string& word = w[1 + form.names + i];
            float v = 0;
            if (!parseNumber(word, v) || v < 0) {
                error = where + "'" + word + "' is not a number of 0 or more";
                return std::nullopt;
            }
            if (float most = maxOf(form.numbers[i]); v > most) {
                error = where + "'" + word + "' is out of range (0 to " +
                        std::to_string(int64_t(most)) + ")";
                return std::nullopt;
            }
            c.numbers.push_back(v);
        }
        // The handler cuts the number to an int, so 2.5 would otherwise pass as 2 frames.
        if (c.verb == "frames" && c.numbers[0] != std::floor(c.numbers[0])) {
            error = where + "frames takes a whole number";
            return std::nullopt;
        }
        r.commands_.push_back(std::move(c));
    }
    return r;
}

std::optional<ScriptRunner> ScriptRunner::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the script " + file;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error);
}

void ScriptRunner::fail(const Command& c, const std::string& why) {
    // A non-empty failure_ is what makes failed() and done() true, so setting it ends the script.
    failure_ = "script line " + std::to_string(c.line) + " (" + c.verb + "): " + why;
}

void ScriptRunner::next() {
    ++index_;
    // Phase 0 tells a handler that its command is just starting, so it must be restored before the
    // next command runs.
    phase_ = 0;
    steps_ = 0;
}

const std::map<std::string, ScriptRunner::Handler>& ScriptRunner::handlers() {
    static const std::map<std::string, Handler> m = {
        {"frames", &ScriptRunner::frames},
        {"wait", &ScriptRunner::wait},
        {"tap", &ScriptRunner::tap},
        {"tap-object", &ScriptRunner::tap},
        {"drag", &ScriptRunner::drag},
        {"drag-object", &ScriptRunner::drag},
        {"expect-scene", &ScriptRunner::expectScene},
        {"screenshot", &ScriptRunner::screenshot},
        {"quit", &ScriptRunner::stop},
    };
    return m;
}

bool ScriptRunner::beforeFrame(Engine& engine) {
    PlayerInput input(engine);
    // Commands that answer Next run one after another ahead of the same frame.
    while (!done()) {
        const Command& c = commands_[index_];
        auto h = handlers().find(c.verb);
        if (h == handlers().end()) {
            fail(c, "no handler for this verb");
            return false;
        }
        switch ((this->*h->second)(c, engine, input)) {
            case Step::Next:
                break;
            case Step::Frame:
                return true;
            case Step::Stop:
                return false;
        }
    }
    return false;
}

ScriptRunner::Step ScriptRunner::frames(const Command& c, Engine&, PlayerInput&) {
    // For "frames 3" the phases 0, 1 and 2 each let a frame run and phase 3 moves on; "frames 0"
    // lets none run.
    if (phase_++ < int(c.numbers[0])) return Step::Frame;
    next();
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::wait(const Command& c, Engine& engine, PlayerInput&) {
    if (phase_++ == 0) startTime_ = engine.time().unscaledNow;
    // Unscaled time keeps the wait independent of the game's time scale. The small slack accepts a
    // sum of frame times that lands a hair short of the target.
    if (engine.time().unscaledNow - startTime_ < c.numbers[0] - 1e-6) return Step::Frame;
    next();
    return Step::Next;
}

bool ScriptRunner::pressPoint(const Command& c, bool byPosition, PlayerInput& input) {
    if (byPosition) {
        from_ = input.referenceToScreen({c.numbers[0], c.numbers[1]});
        return true;
    }
    GameObject* o = input.shownObject(c.args[0]);
    if (!o) {
        fail(c, "no object named '" + c.args[0] + "' is shown");
        return false;
    }
    // The point is taken once, at the press; an object that moves afterwards is not followed.
    from_ = input.centreOnScreen(*o);
    return true;
}

// Presses in one frame and releases in the next, at the same point. The release also asks for a
// frame, so the following command does not start until that frame has run.
ScriptRunner::Step ScriptRunner::tap(const Command& c, Engine&, PlayerInput& input) {
    if (phase_ == 0) {
        if (!pressPoint(c, c.verb == "tap", input)) return Step::Stop;
        input.down(from_);
        phase_ = 1;
        return Step::Frame;
    }
    input.up(from_);
    next();
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::drag(const Command& c, Engine&, PlayerInput& input) {
    if (phase_ == 0) {
        bool byPosition = c.verb == "drag";
        if (!pressPoint(c, byPosition, input)) return Step::Stop;
        // The numbers of drag begin with the start point, so its target is at index 2; drag-object
        // names its start, so its target is at 0.
        size_t toAt = byPosition ? 2 : 0;
        to_ = input.referenceToScreen({c.numbers[toAt], c.numbers[toAt + 1]});
        // Half a second gives 30 steps. A time of 0 still gives 1, which keeps the division by
        // steps_ valid.
        steps_ = std::max(1, int(std::lround(c.numbers.back() * 60)));
        input.down(from_);
        phase_ = 1;
        return Step::Frame;
    }
    // Phases run from 1 to steps_, so the last move lands on the target, and the release joins it
    // in the same frame.
    float t = float(phase_) / float(steps_);
    Vec2 p = from_ + (to_ - from_) * t;
    input.move(p);
    if (phase_ >= steps_) {
        input.up(to_);
        next();
    } else {
        ++phase_;
    }
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::expectScene(const Command& c, Engine& engine, PlayerInput&) {
    std::string found =
        engine.pendingScene().empty() ? engine.sceneName() : engine.pendingScene() + " (opening)";
    // A scene change still pending fails the check even when the names match, so a script has to
    // let the change finish first.
    if (engine.sceneName() != c.args[0] || !engine.pendingScene().empty()) {
        fail(c, "expected the screen '" + c.args[0] + "', found '" + found + "'");
        return Step::Stop;
    }
    next();
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::screenshot(const Command& c, Engine& engine, PlayerInput&) {
    if (!engine.screenshot(c.args[0])) {
        fail(c, "could not write " + c.args[0]);
        return Step::Stop;
    }
    next();
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::stop(const Command&, Engine&, PlayerInput&) {
    // Leaves failure_ empty, so the caller can tell a requested quit from a failed script.
    quit_ = true;
    return Step::Stop;
}

}  // namespace eng
