#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/ScreenQuad.h"
#include "support/Kit.h"

namespace {

// The sign's paper, which also shows through a letter's counter.
bool paper(eng::Color c) {
    return c.r > 235 && c.g > 225 && c.b > 190;
}

// The largest patch of paper inside a letter's box that the paper around the letter does not
// reach: the counter of a P or an R, as open as the letter's outline leaves it.
int largestCounter(Driver& d, const std::string& letter) {
    eng::GameObject* o = d.find(letter);
    eng::RectF box = eng::screenQuad(*o, eng::objectRectSize(*o), d.engine().view()).rect;
    eng::SdlRenderer& r = d.platform().sdlRenderer();
    int x0 = int(std::lround(box.x)), y0 = int(std::lround(box.y));
    int w = int(std::lround(box.w)), h = int(std::lround(box.h));
    // 0 ink or letter, 1 paper not yet reached, 2 paper reached.
    std::vector<int> cell(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) cell[size_t(y * w + x)] = paper(r.readPixel(x0 + x, y0 + y));
    auto fill = [&](int sx, int sy) {
        int area = 0;
        std::vector<int> todo{sy * w + sx};
        while (!todo.empty()) {
            int i = todo.back();
            todo.pop_back();
            if (cell[size_t(i)] != 1) continue;
            cell[size_t(i)] = 2;
            ++area;
            int x = i % w, y = i / w;
            if (x > 0) todo.push_back(i - 1);
            if (x < w - 1) todo.push_back(i + 1);
            if (y > 0) todo.push_back(i - w);
            if (y < h - 1) todo.push_back(i + w);
        }
        return area;
    };
    for (int x = 0; x < w; ++x) {
        fill(x, 0);
        fill(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        fill(0, y);
        fill(w - 1, y);
    }
    int largest = 0;
    for (int i = 0; i < w * h; ++i)
        if (cell[size_t(i)] == 1) largest = std::max(largest, fill(i % w, i / w));
    return largest;
}

// On the 1280x720 reference screen the counters of P and R stay open holes of some 80 pixels
// or more (about 9 x 9), not pinholes under the outline: an outline as thick as the style's
// rule for light text (size / 12) left 20 and 3.
TEST(PressLetters, ThePAndTheRKeepOpenCounters) {
    Driver d(quiet());
    ASSERT_TRUE(d.open("GamesScene35"));
    d.frames(2);
    d.engine().render();
    for (const char* letter : {"pressLetter0", "pressLetter1"}) {
        SCOPED_TRACE(letter);
        EXPECT_GE(largestCounter(d, letter), 80);
    }
}

}  // namespace
