/*
 * Boots the engine headless and turns a test's actions into touches and frames. The constructor
 * builds the engine from the options, begins a game session and installs the fake services unless
 * the desktop ones are wanted. Gestures hand a touch to the input object and then run a frame, so
 * the engine handles a press before the release arrives. Log lines collect in the driver until its
 * destructor puts the previous sink back.
 */
#include "support/Driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/runtime/EngineClasses.h"
#include "game/GameClasses.h"
#include "game/GameSession.h"

namespace {
eng::EngineConfig configFor(const DriverOptions& o) {
    eng::EngineConfig c;
    c.assetsDir = o.assetsDir;
    c.fontDir = QZ_FONT_DIR;
    c.dataDir = o.dataDir;
    c.openedFromNotification = o.fromNotification;
    c.seed = o.seed;
    c.loadSounds = o.loadSounds;
    return c;
}

eng::ClassRegistry allClasses(const DriverOptions& o) {
    eng::ClassRegistry r;
    eng::registerEngineClasses(r);
    registerGameClasses(r);
    // Calling an empty std::function throws, so the hook is tested first.
    if (o.extraClasses) o.extraClasses(r);
    return r;
}

// The result is never null, which the constructor relies on when it dereferences it. A store that
// does not open fails the test, and the run goes on with one in memory.
std::unique_ptr<eng::Prefs> prefsFor(const DriverOptions& o) {
    if (o.dataDir.empty()) return std::make_unique<eng::Prefs>();
    std::string error;
    auto p = eng::Prefs::openFile(o.dataDir, error);
    if (!p) ADD_FAILURE() << error;
    return p ? std::move(p) : std::make_unique<eng::Prefs>();
}
}  // namespace

// Members are built in the order the class declares them, so moving one can break this list. The
// options are moved in first, and the later members read options_, not the emptied parameter. The
// log sink is set before the platform and engine exist, so it also catches what they log while
// starting.
Driver::Driver(DriverOptions options)
    : options_(std::move(options)),
      previousSink_(eng::setLogSink([this](const std::string& l) { logs_.push_back(l); })),
      platform_(options_.width, options_.height, QZ_FONT_DIR),
      prefs_(prefsFor(options_)),
      classes_(allClasses(options_)),
      engine_(std::make_unique<eng::Engine>(platform_, *prefs_, classes_, configFor(options_))),
      input_(*engine_) {
    for (auto& d : options_.sceneDirs) engine_->resources().addSceneDir(d);
    beginGameSession(*engine_);
    if (!options_.desktopServices) services_.install();
}

// The session ends while the engine is still there. The engine is reset by hand so that its last
// log lines still reach this driver; the sink holds `this` and must be replaced before the driver
// is gone.
Driver::~Driver() {
    endGameSession();
    engine_.reset();
    eng::setLogSink(previousSink_);
}

bool Driver::logged(const std::string& line) const {
    for (auto& l : logs_)
        if (l == line) return true;
    return false;
}

bool Driver::open(const std::string& scene) {
    bool ok = engine_->openSceneNow(scene);
    // Said on the test's output, so a screen that fails to load shows why next to the failure.
    for (auto& e : engine_->loadErrors())
        std::fprintf(stderr, "load error: %s\n", e.text().c_str());
    return ok;
}

bool Driver::loadErrorAt(const std::string& object, const std::string& field,
                         const std::string& says) const {
    for (auto& e : engine_->loadErrors())
        if (e.object == object && e.field == field && e.message.find(says) != std::string::npos)
            return true;
    return false;
}

int Driver::loadErrorCount(const std::string& object, const std::string& field) const {
    int n = 0;
    for (auto& e : engine_->loadErrors()) n += e.object == object && e.field == field;
    return n;
}

std::string Driver::loadErrorText() const {
    std::string s;
    for (auto& e : engine_->loadErrors()) s += e.text() + "\n";
    return s;
}

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame();
}

void Driver::seconds(double s) {
    // The tiny allowance keeps rounding in the clock from costing an extra frame: half a second is
    // 30 frames even if the thirtieth ends a hair early. Zero or less runs none.
    double end = engine_->time().unscaledNow + s - 1e-9;
    while (engine_->time().unscaledNow < end) engine_->frame();
}

void Driver::press(float x, float y) {
    input_.down(input_.referenceToScreen({x, y}));
    frames(1);
}

void Driver::release(float x, float y) {
    input_.up(input_.referenceToScreen({x, y}));
    frames(1);
}

void Driver::tap(float x, float y) {
    press(x, y);
    release(x, y);
}

void Driver::drag(float x1, float y1, float x2, float y2, double secs) {
    eng::Vec2 a = input_.referenceToScreen({x1, y1}), b = input_.referenceToScreen({x2, y2});
    // One move for each 1/60 s, so 0.3 s gives 18. At least one is kept, which also avoids
    // dividing by zero below.
    int steps = std::max(1, int(std::lround(secs * 60)));
    input_.down(a);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        input_.move(a + (b - a) * (float(i) / float(steps)));
        // The finger lifts in the frame of the last move, so 18 steps take 19 frames with the
        // press.
        if (i == steps) input_.up(b);
        frames(1);
    }
}

eng::GameObject* Driver::shown(const std::string& name) const {
    return input_.shownObject(name);
}

bool Driver::tapObject(const std::string& name) {
    eng::GameObject* o = shown(name);
    if (!o) {
        ADD_FAILURE() << "no object named '" << name << "' is shown on " << scene();
        return false;
    }
    // Already in screen pixels, so it goes straight to the input and not through tap(), which
    // would convert it again.
    eng::Vec2 p = input_.centreOnScreen(*o);
    input_.down(p);
    frames(1);
    input_.up(p);
    frames(1);
    return true;
}

bool Driver::dragObject(const std::string& name, float x, float y, double secs) {
    eng::GameObject* o = shown(name);
    if (!o) {
        ADD_FAILURE() << "no object named '" << name << "' is shown on " << scene();
        return false;
    }
    // Converted back because drag() takes reference pixels at both ends.
    eng::Vec2 r = input_.screenToReference(input_.centreOnScreen(*o));
    drag(r.x, r.y, x, y, secs);
    return true;
}
