#include <SDL.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/sdl/OpaqueBands.h"

namespace qztest {
namespace {

// A mask drawn in text, one character a texel: '#' opaque, '.' clear, '+' half covered.
// Each character stands for a block of `scale` x `scale` texels, so that the bands pass the
// size below which they are not worth a copy.
struct MaskCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<SDL_Rect> bands;  // in blocks
};

SDL_Surface* surfaceOf(const std::vector<std::string>& rows, int scale) {
    int w = int(rows[0].size()) * scale, h = int(rows.size()) * scale;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            char c = rows[size_t(y / scale)][size_t(x / scale)];
            Uint32 alpha = c == '#' ? 255 : c == '+' ? 128 : 0;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = (alpha << 24) | 0x336699;
        }
    return s;
}

TEST(OpaqueBands, FindTheLargeOpaqueRunsOfRowsAndNothingElse) {
    const int k = 32;  // a block alone is too small to be worth a band; two by two are not
    const MaskCase cases[] = {
        {"soft-edged card", {"+++++", "+###+", "+###+", "+++++"}, {{1, 1, 3, 2}}},
        {"clear", {"....", "...."}, {}},
        {"half covered everywhere", {"++++", "++++"}, {}},
        {"one block alone", {".#..", "...."}, {}},
        {"a narrow column", {".#..", ".#..", ".#..", ".#.."}, {{1, 0, 1, 4}}},
        {"the longest run of a row wins", {"##.####", "##.####", "##.####"}, {{3, 0, 4, 3}}},
        {"a step ends one band and starts the next",
         {"####....", "####....", "########", "########"},
         {{0, 0, 4, 2}, {0, 2, 8, 2}}},
        {"a slight narrowing stays in the band",
         {"##########", ".#########", "##########"},
         {{1, 0, 9, 3}}},
        {"a clear row between two",
         {"####", "####", "....", "####", "####"},
         {{0, 0, 4, 2}, {0, 3, 4, 2}}},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = surfaceOf(c.rows, k);
        eng::OpaqueBands found = eng::OpaqueBands::of(*s);
        SDL_FreeSurface(s);
        ASSERT_EQ(found.count, int(c.bands.size()));
        for (size_t i = 0; i < c.bands.size(); ++i) {
            const SDL_Rect& b = found.bands[i];
            const SDL_Rect& want = c.bands[i];
            EXPECT_EQ(b.x, want.x * k) << i;
            EXPECT_EQ(b.y, want.y * k) << i;
            EXPECT_EQ(b.w, want.w * k) << i;
            EXPECT_EQ(b.h, want.h * k) << i;
        }
    }
}

TEST(OpaqueBands, KeepOnlyTheLargestFewTopToBottom) {
    // Six bands of growing height, split by clear rows: the four tallest stay, in row order.
    std::vector<std::string> rows;
    for (int band = 1; band <= 6; ++band) {
        for (int i = 0; i < band; ++i) rows.push_back("####");
        rows.push_back("....");
    }
    SDL_Surface* s = surfaceOf(rows, 32);
    eng::OpaqueBands found = eng::OpaqueBands::of(*s);
    SDL_FreeSurface(s);
    ASSERT_EQ(found.count, eng::OpaqueBands::kMax);
    std::vector<int> heights;
    for (int i = 0; i < found.count; ++i) heights.push_back(found.bands[size_t(i)].h / 32);
    EXPECT_EQ(heights, (std::vector<int>{3, 4, 5, 6}));
}

// Drawing the opaque bands as plain copies must leave the very pixels one blended copy leaves.
struct Placement {
    const char* name;
    RectF at;
    Color tint;
    bool clip;
};

TEST(OpaqueBandsDrawn, LeaveThePixelsOfOneBlendedCopy) {
    eng::SdlRendererLimits without;
    without.opaqueBands = false;
    eng::HeadlessPlatform banded(200, 150), plain(200, 150, eng::kSystemFontDir, without);
    // A card with a soft rim and a see-through window in its middle, over a striped floor.
    eng::Sprite card = svgSprite("card", 120, 90,
                                 "<rect x='3' y='3' width='114' height='84' rx='14' fill='#e08a2c' "
                                 "stroke='#ffffff' stroke-width='3'/>"
                                 "<rect x='40' y='30' width='40' height='30' fill='#2244aa' "
                                 "fill-opacity='0.5'/>");
    eng::Sprite stripes = halvesSprite();
    const Placement cases[] = {
        {"inside", {40, 30, 120, 90}, {255, 255, 255, 255}, false},
        {"off the top left", {-50, -40, 120, 90}, {255, 255, 255, 255}, false},
        {"off the bottom right", {130, 100, 120, 90}, {255, 255, 255, 255}, false},
        {"tinted", {40, 30, 120, 90}, {200, 120, 255, 255}, false},
        {"under a clip", {40, 30, 120, 90}, {255, 255, 255, 255}, true},
    };
    for (const Placement& p : cases) {
        SCOPED_TRACE(p.name);
        std::vector<Color> shots[2];
        eng::HeadlessPlatform* platforms[2] = {&banded, &plain};
        for (int i = 0; i < 2; ++i) {
            eng::SdlRenderer& r = platforms[i]->sdlRenderer();
            r.begin({10, 20, 30, 255});
            r.drawSprite(stripes, {0, 0, 200, 150}, 0, {255, 255, 255, 255});
            RectF clip{70, 50, 50, 70};
            if (p.clip) r.setClip(&clip);
            r.drawSprite(card, p.at, 0, p.tint);
            r.setClip(nullptr);
            for (int y = 0; y < 150; ++y)
                for (int x = 0; x < 200; ++x) shots[i].push_back(r.readPixel(x, y));
            r.end();
        }
        size_t differing = 0;
        for (size_t i = 0; i < shots[0].size(); ++i) differing += !(shots[0][i] == shots[1][i]);
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
}  // namespace qztest
