#include "engine/automation/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/automation/PlayerInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

struct Shape {
    size_t names;    // leading word arguments
    size_t numbers;  // numeric arguments after them
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> m = {
        {"frames", {0, 1}},       {"wait", {0, 1}},       {"tap", {0, 2}},
        {"drag", {0, 5}},         {"tap-object", {1, 0}}, {"drag-object", {1, 3}},
        {"expect-scene", {1, 0}}, {"screenshot", {1, 0}}, {"quit", {0, 0}},
    };
    return m;
}

bool parseNumber(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

}  // namespace

std::optional<ScriptRunner> ScriptRunner::parse(const std::string& text, std::string& error) {
    ScriptRunner r;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty() || w[0][0] == '#') continue;
        auto shape = shapes().find(w[0]);
        std::string where = "script line " + std::to_string(n) + ": ";
        if (shape == shapes().end()) {
            error = where + "unknown command '" + w[0] + "'";
            return std::nullopt;
        }
        size_t want = 1 + shape->second.names + shape->second.numbers;
        if (w.size() != want) {
            error = where + "'" + w[0] + "' takes " + std::to_string(want - 1) + " argument(s)";
            return std::nullopt;
        }
        Command c;
        c.verb = w[0];
        c.line = n;
        for (size_t i = 1; i <= shape->second.names; ++i) c.args.push_back(w[i]);
        for (size_t i = 1 + shape->second.names; i < w.size(); ++i) {
            float v = 0;
            if (!parseNumber(w[i], v) || v < 0) {
                error = where + "'" + w[i] + "' is not a number of 0 or more";
                return std::nullopt;
            }
            c.numbers.push_back(v);
        }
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
    failure_ = "script line " + std::to_string(c.line) + " (" + c.verb + "): " + why;
}

void ScriptRunner::next() {
    ++index_;
    phase_ = 0;
    steps_ = 0;
}

bool ScriptRunner::beforeFrame(Engine& engine) {
    PlayerInput input(engine);
    while (!done()) {
        const Command& c = commands_[index_];
        const std::string& v = c.verb;
        if (v == "frames") {
            if (phase_++ < int(c.numbers[0])) return true;
            next();
        } else if (v == "wait") {
            if (phase_++ == 0) startTime_ = engine.time().unscaledNow;
            if (engine.time().unscaledNow - startTime_ < c.numbers[0] - 1e-6) return true;
            next();
        } else if (v == "tap" || v == "tap-object") {
            if (phase_ == 0) {
                if (v == "tap") {
                    from_ = input.referenceToScreen({c.numbers[0], c.numbers[1]});
                } else {
                    GameObject* o = input.shownObject(c.args[0]);
                    if (!o) {
                        fail(c, "no object named '" + c.args[0] + "' is shown");
                        return false;
                    }
                    from_ = input.centreOnScreen(*o);
                }
                input.down(from_);
                phase_ = 1;
                return true;
            }
            input.up(from_);
            next();
            return true;
        } else if (v == "drag" || v == "drag-object") {
            if (phase_ == 0) {
                if (v == "drag") {
                    from_ = input.referenceToScreen({c.numbers[0], c.numbers[1]});
                    to_ = input.referenceToScreen({c.numbers[2], c.numbers[3]});
                } else {
                    GameObject* o = input.shownObject(c.args[0]);
                    if (!o) {
                        fail(c, "no object named '" + c.args[0] + "' is shown");
                        return false;
                    }
                    from_ = input.centreOnScreen(*o);
                    to_ = input.referenceToScreen({c.numbers[0], c.numbers[1]});
                }
                steps_ = std::max(1, int(std::lround(c.numbers.back() * 60)));
                input.down(from_);
                phase_ = 1;
                return true;
            }
            float t = float(phase_) / float(steps_);
            Vec2 p = from_ + (to_ - from_) * t;
            input.move(p);
            if (phase_ >= steps_) {
                input.up(to_);
                next();
            } else {
                ++phase_;
            }
            return true;
        } else if (v == "expect-scene") {
            std::string found = engine.pendingScene().empty()
                                    ? engine.sceneName()
                                    : engine.pendingScene() + " (opening)";
            if (engine.sceneName() != c.args[0] || !engine.pendingScene().empty()) {
                fail(c, "expected the screen '" + c.args[0] + "', found '" + found + "'");
                return false;
            }
            next();
        } else if (v == "screenshot") {
            if (!engine.screenshot(c.args[0])) {
                fail(c, "could not write " + c.args[0]);
                return false;
            }
            next();
        } else if (v == "quit") {
            quit_ = true;
            return false;
        }
    }
    return false;
}

}  // namespace eng
