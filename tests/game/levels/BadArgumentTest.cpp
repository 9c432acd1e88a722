/*
 * Calls the button handlers of several puzzles with ids outside their range and checks that
 * sprites, sounds and level status stay as they were. Each case pairs a level with a handler, and
 * call() wraps handlers of different classes in one function type so a single test body can drive
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/levels/grids/Scene42.h"
#include "game/levels/grids/Scene43.h"
#include "game/levels/sequences/GS44.h"
#include "game/levels/sequences/Object31.h"
#include "game/levels/sequences/Object35.h"
#include "game/levels/sequences/Object40.h"
#include "game/levels/sequences/Scene52.h"
#include "support/LevelRun.h"

namespace {

// A handler called with an id no button of the screen passes (a screen bound past the
// loader's check, or a call from code) does nothing at all: no sound, no change on screen.
struct BadCall {
    const char* name;
    int level;
    std::function<void(LevelRun&, int)> press;
};

void PrintTo(const BadCall& c, std::ostream* os) {
    *os << c.name;
}

// Keeps engine order and includes the object names, so comparing two lists also reveals an image
// that was added, removed or reordered.
std::vector<std::string> shownSprites(Driver& d) {
    std::vector<std::string> sprites;
    for (auto* o : d.engine().objects())
        if (auto* img = o->get<eng::Image>(); img && img->sprite)
            sprites.push_back(o->name() + "=" + img->sprite->path);
    return sprites;
}

class BadArgument : public ::testing::TestWithParam<BadCall> {};

TEST_P(BadArgument, IsIgnoredWithoutASound) {
    const BadCall& c = GetParam();
    LevelRun run(c.level);
    auto before = shownSprites(run.d);
    // The ids lie just below zero, above the range, and at the smallest int, where a subtraction
    // or negation would overflow. They share one run, so any effects would add up.
    for (int id : {-1, 16, 4000, INT32_MIN}) c.press(run, id);
    // Gives an effect that starts on a later frame the chance to appear before the comparison.
    run.d.frames(2);
    EXPECT_EQ(shownSprites(run.d), before);
    EXPECT_TRUE(run.newSounds().empty());
    EXPECT_EQ(run.status(), 1);
}

// T is deduced from the handler. The puzzle is looked up at the time of the press, because no
// level is open yet when the case table is built.
template <class T>
std::function<void(LevelRun&, int)> call(const char* object, void (T::*handler)(int)) {
    return [object, handler](LevelRun& r, int id) { (r.puzzle<T>(object).*handler)(id); };
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, BadArgument,
    ::testing::Values(BadCall{"Compass", 24, call("Object31", &Object31::btnButton)},
                      BadCall{"PressColours", 28, call("Object35", &Object35::btnButton)},
                      BadCall{"SymbolRow", 33, call("Object40", &Object40::btnButton)},
                      BadCall{"PlusLamps", 35, call("Scene42", &Scene42::btnButton)},
                      BadCall{"CrossLamps", 36, call("Scene43", &Scene43::btnButton)},
                      BadCall{"ProPaints", 37, call("GS44", &GS44::btnButton)},
                      BadCall{"Products", 45, call("Scene52", &Scene52::btnInButton)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
