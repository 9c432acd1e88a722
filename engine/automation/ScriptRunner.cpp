/*
 * Plays a text script against the engine by queuing finger input ahead of frames. parse() checks
 * the script up front and turns its lines into Commands, splitting words from numbers by the
 * shapes() table and linking an if-shows to its end. beforeFrame() then runs the handler of the
 * command at index_, and those after it, until one needs a frame or stops the script. A handler
 * that spans frames keeps its place in phase_, which next() clears for the following command.
 * from_, to_ and steps_ describe the glide under way, while finger_ and fingerDown_ carry a held
 * press from press-object to release.
 */
#include "engine/automation/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/automation/PlayerInput.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"

namespace eng {
namespace {

// What a number argument means, and so how far it may go: past these no script means what it
// says, and the frame and step counts would no longer fit their integers.
enum class Num { Frames, Seconds, Position, Offset, Count };

// The limits apply to the size of a number, so an Offset may run from -100000 to 100000.
float maxOf(Num n) {
    switch (n) {
        case Num::Frames:
            return 5184000;  // a day at 60 frames a second
        case Num::Seconds:
            return 86400;
        case Num::Position:
        case Num::Offset:
            return 100000;  // reference pixels, far off any screen
        case Num::Count:
            return 10000;
    }
    return 0;
}

struct Shape {
    size_t names;              // leading word arguments
    std::vector<Num> numbers;  // numeric arguments after them
    size_t optional = 0;       // how many of the last numbers may be left out
};

// The grammar parse() checks against. A verb added here needs an entry in handlers() too, or the
// script fails when it reaches that command.
const std::map<std::string, Shape>& shapes() {
    using enum Num;
    static const std::map<std::string, Shape> m = {
        {"frames", {0, {Frames}}},
        {"wait", {0, {Seconds}}},
        {"tap", {0, {Position, Position}}},
        {"drag", {0, {Position, Position, Position, Position, Seconds}}},
        {"tap-object", {1, {Count}, 1}},
        {"drag-object", {1, {Position, Position, Seconds}}},
        {"drag-object-to", {2, {Seconds}}},
        {"press-object", {1, {}}},
        {"move-by", {0, {Offset, Offset, Seconds}}},
        {"move-to-object", {1, {Seconds}}},
        {"release", {0, {}}},
        {"if-shows", {2, {}}},
        {"end", {0, {}}},
        {"expect-scene", {1, {}}},
        {"screenshot", {1, {}}},
        {"quit", {0, {}}},
    };
    return m;
}

bool parseNumber(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole word must be consumed, so "12px" is refused; isfinite also refuses "inf", "nan"
    // and values too large for a float.
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

}  // namespace

std::optional<ScriptRunner> ScriptRunner::parse(const std::string& text, std::string& error) {
    ScriptRunner r;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    // Used as a stack, so an end closes the innermost if-shows.
    std::vector<size_t> open;  // the if-shows still waiting for their end
    while (std::getline(in, line)) {
        ++n;
        std::istringstream words(line);
        std::vector<std::string> w;
        // Words split at whitespace with no quoting, so an object name or a path containing a
        // space can't be written in a script.
        for (std::string s; words >> s;) w.push_back(s);
        // Only a # that begins the first word makes a comment; in "wait 1 # note" the extra words
        // count as arguments and the line is refused.
        if (w.empty() || w[0][0] == '#') continue;
        auto shape = shapes().find(w[0]);
        std::string where = "script line " + std::to_string(n) + ": ";
        if (shape == shapes().end()) {
            error = where + "unknown command '" + w[0] + "'";
            return std::nullopt;
        }
        const Shape& form = shape->second;
        size_t want = 1 + form.names + form.numbers.size();
        // The optional count is added on the left because these sizes are unsigned and a
        // subtraction could wrap. For tap-object, want is 3 and optional 1, so 2 or 3 words pass.
        if (w.size() > want || w.size() + form.optional < want) {
            error = where + "'" + w[0] + "' takes " +
                    (form.optional ? std::to_string(want - 1 - form.optional) + " or " : "") +
                    std::to_string(want - 1) + " argument(s)";
            return std::nullopt;
        }
        Command c;
        c.verb = w[0];
        c.line = n;
        for (size_t i = 1; i <= form.names; ++i) c.args.push_back(w[i]);
        // Runs over the words given, not the numbers the form lists, so an optional number left
        // out leaves c.numbers shorter. tap() relies on that.
        for (size_t i = 0; i + 1 + form.names < w.size(); ++i) {
            const std::string& word = w[1 + form.names + i];
            float v = 0;
            bool signedOk = form.numbers[i] == Num::Offset;
            if (!parseNumber(word, v) || (v < 0 && !signedOk)) {
                error =
                    where + "'" + word + "' is not a number" + (signedOk ? "" : " of 0 or more");
                return std::nullopt;
            }
            if (float most = maxOf(form.numbers[i]); std::fabs(v) > most) {
                std::string least = signedOk ? std::to_string(-int64_t(most)) : std::string("0");
                error = where + "'" + word + "' is out of range (" + least + " to " +
                        std::to_string(int64_t(most)) + ")";
                return std::nullopt;
            }
            c.numbers.push_back(v);
        }
        // Both verbs cast their number to int later, which would silently cut off a fraction. The
        // emptiness test covers a tap-object without its count.
        if ((c.verb == "frames" || c.verb == "tap-object") && !c.numbers.empty() &&
            c.numbers[0] != std::floor(c.numbers[0])) {
            error = where + c.verb + " takes a whole number";
            return std::nullopt;
        }
        // The command is pushed further down, so the current size is the index it is about to get.
        // The same holds for the end below: with if-shows at 0, a tap at 1 and end at 2, skipTo
        // becomes 2.
        if (c.verb == "if-shows") open.push_back(r.commands_.size());
        if (c.verb == "end") {
            if (open.empty()) {
                error = where + "'end' without an 'if-shows'";
                return std::nullopt;
            }
            r.commands_[open.back()].skipTo = r.commands_.size();
            open.pop_back();
        }
        r.commands_.push_back(std::move(c));
    }
    if (!open.empty()) {
        error = "script line " + std::to_string(r.commands_[open.back()].line) +
                ": 'if-shows' without an 'end'";
        return std::nullopt;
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

// A failure_ that isn't empty is itself the failed state, so done() holds from here on and no
// later command runs.
void ScriptRunner::fail(const Command& c, const std::string& why) {
    failure_ = "script line " + std::to_string(c.line) + " (" + c.verb + "): " + why;
}

// Handlers take phase_ == 0 to mean their first call, so a command must finish through here or the
// next one would start midway.
void ScriptRunner::next() {
    ++index_;
    phase_ = 0;
    steps_ = 0;
}

// Verbs that differ only in how they name their points share a handler, which tells them apart by
// c.verb or by the numbers given.
const std::map<std::string, ScriptRunner::Handler>& ScriptRunner::handlers() {
    static const std::map<std::string, Handler> m = {
        {"frames", &ScriptRunner::frames},
        {"wait", &ScriptRunner::wait},
        {"tap", &ScriptRunner::tap},
        {"tap-object", &ScriptRunner::tap},
        {"drag", &ScriptRunner::drag},
        {"drag-object", &ScriptRunner::drag},
        {"drag-object-to", &ScriptRunner::drag},
        {"press-object", &ScriptRunner::press},
        {"move-by", &ScriptRunner::move},
        {"move-to-object", &ScriptRunner::move},
        {"release", &ScriptRunner::release},
        {"if-shows", &ScriptRunner::ifShows},
        {"end", &ScriptRunner::endIf},
        {"expect-scene", &ScriptRunner::expectScene},
        {"screenshot", &ScriptRunner::screenshot},
        {"quit", &ScriptRunner::stop},
    };
    return m;
}

bool ScriptRunner::beforeFrame(Engine& engine) {
    PlayerInput input(engine);
    // Step::Next stays in the loop, so checks such as expect-scene and if-shows take no frame of
    // their own.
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

bool ScriptRunner::playThrough(Engine& engine, float frameSeconds,
                               const std::function<void()>& afterFrame) {
    for (bool more = true; more;) {
        // The frame below runs even when this returns false without a failure, which gives the
        // extra last frame: a script of just "frames 2" runs 3. A failure returns before that
        // frame.
        more = beforeFrame(engine);
        if (failed()) return false;
        engine.frame(frameSeconds);
        if (afterFrame) afterFrame();
    }
    return true;
}

ScriptRunner::Step ScriptRunner::frames(const Command& c, Engine&, PlayerInput&) {
    // phase_ counts the frames already let through; "frames 0" passes straight on.
    if (phase_++ < int(c.numbers[0])) return Step::Frame;
    next();
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::wait(const Command& c, Engine& engine, PlayerInput&) {
    if (phase_++ == 0) startTime_ = engine.time().unscaledNow;
    // The small slack absorbs rounding in the summed frame times, which could otherwise cost one
    // frame more.
    if (engine.time().unscaledNow - startTime_ < c.numbers[0] - 1e-6) return Step::Frame;
    next();
    return Step::Next;
}

// Leaves the point in from_, which tap() reuses for its release and drag() as the start of its
// glide.
bool ScriptRunner::pressPoint(const Command& c, bool byPosition, PlayerInput& input) {
    if (byPosition) {
        from_ = input.referenceToScreen({c.numbers[0], c.numbers[1]});
        return true;
    }
    return centreOf(c, c.args[0], input, from_);
}

ScriptRunner::Step ScriptRunner::tap(const Command& c, Engine&, PlayerInput& input) {
    // A single number can only be the count of a tap-object; a plain tap has two, its position,
    // and presses once.
    const int times = c.numbers.size() == 1 ? int(c.numbers[0]) : 1;
    // Reached only for a count of 0, since the last release below already moves on to the next
    // command.
    if (phase_ >= 2 * times) {
        next();
        return Step::Next;
    }
    // Each press looks the object up again: a tap may have moved it.
    if (phase_ % 2 == 0) {
        if (!pressPoint(c, c.verb == "tap", input)) return Step::Stop;
        input.down(from_);
    } else {
        input.up(from_);
    }
    if (++phase_ == 2 * times) next();
    return Step::Frame;
}

bool ScriptRunner::centreOf(const Command& c, const std::string& name, PlayerInput& input,
                            Vec2& out) {
    GameObject* o = input.shownObject(name);
    if (!o) {
        fail(c, "no object named '" + name + "' is shown");
        return false;
    }
    out = input.centreOnScreen(*o);
    return true;
}

// One frame of a finger's glide from from_ to to_ over steps_ frames; true on the last.
bool ScriptRunner::glide(PlayerInput& input) {
    // phase_ runs from 1 to steps_, so the first move already leaves from_ and the last has t = 1.
    // With 3 steps, t is 1/3, 2/3 and 1.
    float t = float(phase_) / float(steps_);
    input.move(from_ + (to_ - from_) * t);
    return phase_++ >= steps_;
}

void ScriptRunner::startGlide(Vec2 from, Vec2 to, float seconds) {
    from_ = from;
    to_ = to;
    // Steps are counted at 60 a second whatever the real frame length, so 0.5 seconds gives 30. At
    // least one step keeps glide() from dividing by zero when the time is 0.
    steps_ = std::max(1, int(std::lround(seconds * 60)));
    phase_ = 1;
}

ScriptRunner::Step ScriptRunner::drag(const Command& c, Engine&, PlayerInput& input) {
    // Both ends are resolved before the press, so a missing target fails the script without
    // leaving a finger down.
    if (phase_ == 0) {
        bool byPosition = c.verb == "drag";
        if (!pressPoint(c, byPosition, input)) return Step::Stop;
        Vec2 to;
        if (c.verb == "drag-object-to") {
            if (!centreOf(c, c.args[1], input, to)) return Step::Stop;
        } else {
            // A drag lists its start first, so its target is the second pair; drag-object has only
            // the target. The duration is the last number in all three forms.
            size_t toAt = byPosition ? 2 : 0;
            to = input.referenceToScreen({c.numbers[toAt], c.numbers[toAt + 1]});
        }
        input.down(from_);
        startGlide(from_, to, c.numbers.back());
        return Step::Frame;
    }
    // The last move and the release go out in the same frame, so a glide of 30 steps takes 31
    // frames with the press.
    if (glide(input)) {
        input.up(to_);
        next();
    }
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::press(const Command& c, Engine&, PlayerInput& input) {
    if (fingerDown_) {
        fail(c, "the finger is already down");
        return Step::Stop;
    }
    if (!pressPoint(c, false, input)) return Step::Stop;
    input.down(from_);
    // from_ is overwritten by later glides, so the held finger's position is kept apart for move()
    // and release().
    finger_ = from_;
    fingerDown_ = true;
    next();
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::move(const Command& c, Engine&, PlayerInput& input) {
    if (!fingerDown_) {
        fail(c, "no finger is down (press-object first)");
        return Step::Stop;
    }
    // The target is fixed on the first call, so an object that moves during the glide isn't
    // followed. Unlike drag(), the first step goes out in this same frame, as the finger is
    // already down.
    if (phase_ == 0) {
        Vec2 to;
        if (c.verb == "move-to-object") {
            if (!centreOf(c, c.args[0], input, to)) return Step::Stop;
        } else {
            // An offset in reference pixels, whatever the screen's scale.
            to = finger_ + input.referenceToScreen({c.numbers[0], c.numbers[1]}) -
                 input.referenceToScreen({0, 0});
        }
        startGlide(finger_, to, c.numbers.back());
    }
    if (glide(input)) {
        // Updated only when the glide ends, so the next move or the release starts from where this
        // one arrived.
        finger_ = to_;
        next();
    }
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::release(const Command& c, Engine&, PlayerInput& input) {
    if (!fingerDown_) {
        fail(c, "no finger is down");
        return Step::Stop;
    }
    input.up(finger_);
    fingerDown_ = false;
    next();
    return Step::Frame;
}

ScriptRunner::Step ScriptRunner::ifShows(const Command& c, Engine&, PlayerInput& input) {
    GameObject* o = input.shownObject(c.args[0]);
    Image* image = o ? o->get<Image>() : nullptr;
    // A missing object, image or sprite counts as not showing and skips the block; it doesn't fail
    // the script.
    bool shows = image && image->sprite && image->sprite->path == c.args[1];
    size_t after = c.skipTo + 1;
    next();
    // Overrides the step next() just made. It lands past the end, so endIf() runs only when the
    // block was entered.
    if (!shows) index_ = after;
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::endIf(const Command&, Engine&, PlayerInput&) {
    next();
    return Step::Next;
}

ScriptRunner::Step ScriptRunner::expectScene(const Command& c, Engine& engine, PlayerInput&) {
    // Describes what is there in order of precedence: a screen about to open, then load errors,
    // then the current screen's name.
    std::string found = !engine.pendingScene().empty() ? engine.pendingScene() + " (opening)"
                        : !engine.loadErrors().empty()
                            ? "the error screen of " + engine.sceneName() + ": " +
                                  engine.loadErrors().front().text()
                            : engine.sceneName();
    // Checked once, without waiting: a screen change still pending fails even if it leads to the
    // expected screen, so a script must let frames run first.
    if (engine.sceneName() != c.args[0] || !engine.pendingScene().empty() ||
        !engine.loadErrors().empty()) {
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
    // Ends the script without setting failure_, so playThrough() still runs its last frame and
    // returns true.
    quit_ = true;
    return Step::Stop;
}

}  // namespace eng
