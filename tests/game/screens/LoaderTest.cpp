/*
 * Checks the loading screen in three ways: what it reads in which frame, how its progress bar is
 * drawn, and how the built program behaves as a separate process. The loader reads the stored
 * values into static members during its first four frames, keeps filling the bar through frame 20
 * and opens the map in frame 21. The drawing tests set the fill themselves, read the pixels back
 * and turn them into letters, so that shapes can be checked with string searches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenQuad.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "support/DataDir.h"
#include "support/Kit.h"

namespace {

// A snapshot of the five values the loader fills. The defaulted comparison covers all of them, so
// a value read too early fails as surely as one read too late.
struct Loaded {
    int levelMax, music, sound, hints, skips;
    bool operator==(const Loaded&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Loaded& l) {
    return o << "{max " << l.levelMax << ", music " << l.music << ", sound " << l.sound
             << ", hints " << l.hints << ", skips " << l.skips << "}";
}

Loaded now() {
    return {ControlData::mLevelMax, ControlAudio::inMusic, ControlAudio::inSound,
            ControlData::mHintAmount, ControlData::mSkipAmount};
}

TEST(Loader, ReadsOneStoredItemPerFrameThenOpensTheMapInFrame21) {
    Driver d(quiet());
    // Each stored item leads to a value that differs from its starting one, so every step is
    // visible. The highest level becomes 3, from the last of the three levels stored.
    store(d, {{levelKey(1), 5},
              {levelKey(2), 5},
              {levelKey(3), 1},
              {ControlGames::TEXT_AUDIO_MUSIC, 0},
              {ControlGames::TEXT_AUDIO_SOUND, 0},
              {ControlGames::TEXT_HINT_AMOUNT, 6},
              {ControlGames::TEXT_SKIP_AMOUNT, 2}});
    ASSERT_TRUE(d.open("LoadScene"));
    const Loaded start{1, 1, 1, 0, 0};
    const Loaded afterStep[] = {
        {3, 1, 1, 0, 0},  // frame 1: highest level
        {3, 0, 0, 0, 0},  // frame 2: both audio switches
        {3, 0, 0, 6, 0},  // frame 3: hints
        {3, 0, 0, 6, 2},  // frame 4: skips
    };
    EXPECT_EQ(now(), start);
    for (int f = 0; f < 4; ++f) {
        d.frames(1);
        EXPECT_EQ(now(), afterStep[f]) << "after frame " << f + 1;
    }
    auto* bar = d.get<eng::Image>("mImgProgress");
    ASSERT_NE(bar, nullptr);
    float lastFill = bar->fill;
    for (int f = 5; f <= 20; ++f) {
        d.frames(1);
        EXPECT_EQ(d.scene(), "LoadScene") << "frame " << f;
        // A scene change that is only asked for would not show in scene() yet, so the pending one
        // is checked as well.
        EXPECT_TRUE(d.engine().pendingScene().empty()) << "frame " << f;
        EXPECT_GT(bar->fill, lastFill) << "the bar fills every frame, frame " << f;
        lastFill = bar->fill;
    }
    EXPECT_EQ(now(), afterStep[3]);
    d.frames(1);
    EXPECT_EQ(d.scene(), "MapsLevel");
}

TEST(Loader, TheProgressBarStartsEmptyAndIsNearlyFullOnTheLastLoaderFrame) {
    Driver d(quiet());
    d.open("LoadScene");
    auto* bar = d.get<eng::Image>("mImgProgress");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fill, 0.0f);
    d.frames(20);
    // One part in 21 per frame: 20 / 21 is about 0.952, and the map replaces the loader before the
    // bar could show 1.
    EXPECT_NEAR(bar->fill, 20.0f / 21.0f, 1e-5);
}

// The loader's bar as drawn: one letter a pixel of the track's box. 'w' the white rim, 'n' the
// dark inside, 'f' the fill, '.' anything else (the sky around, blends at the edges).
struct BarPicture {
    int w = 0, h = 0;
    std::vector<char> px;
    // Pixels are stored row by row, and x and y must lie inside the box, as nothing checks them
    // here.
    char at(int x, int y) const { return px[size_t(y * w + x)]; }
};

// The three ranges do not overlap: the fill needs blue below 192 where the rim needs it above 245,
// and the dark inside needs red below 50. Blended edge pixels match none and become dots.
char classify(eng::Color c) {
    if (c.r > 245 && c.g > 245 && c.b > 245) return 'w';
    if (c.r < 50 && c.g < 80 && c.b < 110) return 'n';
    if (c.r > 225 && c.g > 140 && c.b < 192) return 'f';
    return '.';
}

BarPicture drawnBar(int width, int height, float fill) {
    DriverOptions o = quiet();
    o.width = width;
    o.height = height;
    Driver d(o);
    d.open("LoadScene");
    // No frame is run between setting the fill and drawing, since the loader would replace the
    // amount with its own.
    d.get<eng::Image>("mImgProgress")->fill = fill;
    d.engine().render();
    eng::GameObject* back = d.find("progressBack");
    eng::RectF box = eng::screenQuad(*back, eng::objectRectSize(*back), d.engine().view()).rect;
    eng::SdlRenderer& r = d.platform().sdlRenderer();
    BarPicture b;
    int x0 = int(std::lround(box.x)), y0 = int(std::lround(box.y));
    // Both edges are rounded before subtracting, so the box ends on the right pixel. From 10.4
    // with width 20.3 the edges are 10 and 31, giving 21, where rounding the width alone would
    // give 20.
    b.w = int(std::lround(box.x + box.w)) - x0;
    b.h = int(std::lround(box.y + box.h)) - y0;
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) b.px.push_back(classify(r.readPixel(x0 + x, y0 + y)));
    return b;
}

// Along a line of the box, from its rim inwards: the fill may only start after some of the
// dark inside, on both sides, so it never covers the rim or the inside's curve.
bool fillKeepsInside(const std::string& line) {
    // For wnffnw the dark pixels at 1 and 4 enclose the fill at 2 to 3, so it passes; wffnw fails
    // because the fill touches the left rim. A line without fill passes, as rows above and below
    // the fill have none.
    size_t first = line.find('f'), last = line.rfind('f');
    if (first == std::string::npos) return true;
    size_t rimL = line.rfind('w', first), rimR = line.find('w', last);
    if (rimL == std::string::npos || rimR == std::string::npos) return false;
    // A failed search gives npos, the largest value. That fails the left test, and the right test
    // is reached only once a dark pixel is known to exist.
    return line.find('n', rimL) < first && line.rfind('n', rimR) > last;
}

TEST(Loader, TheBarsFillStaysRoundCentredAndInsideItsTrackAtEveryAmount) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {1280, 960}, {2340, 1080}};
    // Besides empty and full, the amounts include very small fills, where round ends have least
    // room, and 20 / 21, the last one the loader shows.
    for (auto [w, h] : sizes)
        for (float fill : {0.0f, 0.01f, 0.05f, 0.5f, 20.0f / 21.0f, 1.0f}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", fill " +
                         std::to_string(fill));
            BarPicture b = drawnBar(w, h, fill);
            // These start values mean no fill found: right stays -1 unless some row has a fill
            // pixel, which is what an empty bar must give.
            int left = b.w, right = -1;
            for (int y = 0; y < b.h; ++y) {
                std::string row;
                for (int x = 0; x < b.w; ++x) row += b.at(x, y);
                EXPECT_TRUE(fillKeepsInside(row)) << "row " << y << ": " << row;
                size_t f = row.find('f');
                if (f != std::string::npos) {
                    left = std::min(left, int(f));
                    right = std::max(right, int(row.rfind('f')));
                }
            }
            if (fill == 0) {
                EXPECT_EQ(right, -1) << "an empty bar shows fill";
                continue;
            }
            ASSERT_GE(right, left) << "no fill shown";
            auto column = [&](int x) {
                std::string c;
                for (int y = 0; y < b.h; ++y) c += b.at(x, y);
                return c;
            };
            for (int x = left; x <= right; ++x)
                EXPECT_TRUE(fillKeepsInside(column(x))) << "column " << x << ": " << column(x);
            // Round ends: the fill is shorter at its first and last columns than in its middle.
            auto height = [&](int x) {
                std::string c = column(x);
                return int(std::count(c.begin(), c.end(), 'f'));
            };
            int middle = height((left + right) / 2);
            // A round end has only a short column at its tip, less than half the middle height; a
            // square end would be as tall as the middle.
            EXPECT_LT(height(left), middle / 2) << "square left end";
            EXPECT_LT(height(right), middle / 2) << "square right end";
            // As much dark inside above the fill as below it.
            std::string mid = column((left + right) / 2);
            // Counts the dark pixels between the rim and the fill. In wwnnffffnnww that is 4 - 2 =
            // 2 above and 9 - 7 = 2 below.
            int above = int(mid.find('f')) - int(mid.find('n'));
            int below = int(mid.rfind('n')) - int(mid.rfind('f'));
            EXPECT_NEAR(above, below, 1) << mid;
            // The fill grows from the track's left end.
            EXPECT_LT(left, b.h) << "the fill does not start at the left end";
        }
}

// Runs the built program on a script and returns its exit code, or -1 if it did not exit normally.
// Its output goes to out.txt in the data folder.
int runGame(const DataDir& dir, const std::string& script) {
    std::string file = dir.dir() + "/script.txt";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(file) << script;
    std::string cmd = std::string(QZ_EMULATOR " " QZ_BINARY) + " --headless --data-dir " +
                      dir.dir() + " --script " + file + " > " + dir.dir() + "/out.txt 2>&1";
    int status = std::system(cmd.c_str());
    std::filesystem::remove(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Loader, AHeadlessRunFromAFreshFolderReachesTheMapIn21FramesAndWritesNothing) {
    DataDir early, exact, fresh;
    // Failing at 20 frames and passing at 21 pins the exact frame. Each run has its own folder, so
    // nothing stored by one can affect the next.
    EXPECT_NE(runGame(early, "frames 20\nexpect-scene MapsLevel\n"), 0);
    EXPECT_EQ(runGame(exact, "frames 21\nexpect-scene MapsLevel\n"), 0);
    EXPECT_EQ(runGame(fresh, "frames 25\nexpect-scene MapsLevel\n"), 0);
    EXPECT_FALSE(fresh.exists(DataDir::kPrefs)) << fresh.read(DataDir::kPrefs);
}

}  // namespace
