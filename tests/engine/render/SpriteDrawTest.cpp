/*
 * Draws sprites into a 160x120 headless target and checks the resulting pixels: where a sprite
 * lands, how tint, turn, flip, clip and part draws change it, and what happens with undecodable
 * data or a skipped clear. The tests mostly walk a table of cases, and each case runs its own
 * frame: begin() with a clear colour, an optional setClip(), the draw, a readback through
 * snapshot() or readPixel(), then end(). The renderer comes from the fixture and is shared by the
 * cases of one test, so clips, cached textures and logged failures could carry over from one case
 * to the next. Several tests check exactly that carry-over.
 */
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "RenderFixture.h"

namespace qztest {
namespace {

class SpriteDraw : public RenderTest {};

struct PlacementCase {
    const char* name;
    RectF dst;
    // The last covered pixel is counted in, so a 20 wide rectangle starting at 10 ends at 29, not
    // 30.
    Snapshot::Box expected;  // inclusive pixel bounds
};

// Measures the box of pixels that are no longer black. The fractional case shows that edges are
// rounded, not the size: x 10.4 goes to 10 and the right edge 10.4 + 20.2 = 30.6 to 31, so the
// last column is 30 and the sprite is 21 pixels wide. Vertically 20.6 goes to 21 and 30.4 to 30,
// which leaves rows 21 to 29.
TEST_F(SpriteDraw, CoversExactlyItsRectangle) {
    const PlacementCase cases[] = {
        {"square", {10, 10, 20, 20}, {10, 10, 29, 29}},
        {"wide, squeezed from a square sprite", {100, 50, 37, 13}, {100, 50, 136, 62}},
        {"whole target", {0, 0, 160, 120}, {0, 0, 159, 119}},
        {"partly off the top left", {-5, -8, 20, 20}, {0, 0, 14, 11}},
        {"fractional edges round to whole pixels", {10.4f, 20.6f, 20.2f, 9.8f}, {10, 21, 30, 29}},
    };
    eng::Sprite white = solidSprite();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r().begin(kBlack);
        r().drawSprite(white, c.dst, 0, {255, 255, 255, 255});
        Snapshot shot = snapshot();
        Snapshot::Box b = shot.bounds(kBlack);
        EXPECT_EQ(b.x0, c.expected.x0);
        EXPECT_EQ(b.y0, c.expected.y0);
        EXPECT_EQ(b.x1, c.expected.x1);
        EXPECT_EQ(b.y1, c.expected.y1);
        // Corners too: a sprite placed between pixels would leave its edge pixels half covered.
        int cx = (c.expected.x0 + c.expected.x1) / 2, cy = (c.expected.y0 + c.expected.y1) / 2;
        // The corners come from the measured box, not the expected one, so a misplaced sprite
        // fails on its bounds and is still probed on its own edge.
        for (auto [x, y] : {std::pair{cx, cy}, std::pair{b.x0, b.y0}, std::pair{b.x1, b.y1}})
            EXPECT_TRUE(near(shot.at(x, y), Color{255, 255, 255, 255}))
                << x << "," << y << " " << str(shot.at(x, y));
        r().end();
    }
}

struct TintCase {
    Color tint;
    Color expected;  // over black
};

// A white sprite makes the product equal the tint, so what remains is the blend over black: alpha
// 128 gives 255 * 128 / 255 = 128 per channel, and green at alpha 64 gives 64. The target itself
// stays opaque, hence alpha 255 in each expected colour.
TEST_F(SpriteDraw, TintMultipliesColourAndAlphaBlends) {
    const TintCase cases[] = {
        {{255, 0, 0, 255}, {255, 0, 0, 255}},
        {{10, 200, 30, 255}, {10, 200, 30, 255}},
        {{255, 255, 255, 128}, {128, 128, 128, 255}},
        {{0, 255, 0, 64}, {0, 64, 0, 255}},
    };
    eng::Sprite white = solidSprite();
    for (const auto& c : cases) {
        SCOPED_TRACE(str(c.tint));
        r().begin(kBlack);
        r().drawSprite(white, {20, 20, 40, 40}, 0, c.tint);
        Color got = r().readPixel(40, 40);
        EXPECT_TRUE(near(got, c.expected)) << str(got);
        r().end();
    }
}

// With a base that is not white the two colours must multiply: 0x80 is 128, so red and blue stay
// 128 * 255 / 255 = 128 and green becomes 128 * 0 = 0. A tint that replaced the colour would give
// 255.
TEST_F(SpriteDraw, TintTakesTheSpriteColourAsBase) {
    eng::Sprite grey = solidSprite("#808080");
    r().begin(kBlack);
    r().drawSprite(grey, {20, 20, 40, 40}, 0, {255, 0, 255, 255});
    Color got = r().readPixel(40, 40);
    EXPECT_TRUE(near(got, Color{128, 0, 128, 255})) << str(got);
}

// Probes at the centres of the four screen quadrants.
struct TurnCase {
    const char* name;
    // In degrees, positive counter-clockwise as seen on screen, although y grows downwards.
    float angle;
    bool flipX, flipY;
    Color topLeft, topRight, bottomLeft, bottomRight;
};

// The rectangle is square and centred on (80, 60), so a quarter turn covers the same pixels and
// the four probes, each 20 pixels from the centre on both axes, stay inside their quadrants. At 90
// the top right quadrant, green, moves to the top left.
TEST_F(SpriteDraw, TurnsCounterClockwiseAndFlips) {
    const Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        yellow{255, 255, 0, 255};
    const TurnCase cases[] = {
        {"as drawn", 0, false, false, red, green, blue, yellow},
        {"90 ccw", 90, false, false, green, yellow, red, blue},
        {"90 cw", -90, false, false, blue, red, yellow, green},
        {"180", 180, false, false, yellow, blue, green, red},
        {"flip x", 0, true, false, green, red, yellow, blue},
        {"flip y", 0, false, true, blue, yellow, red, green},
    };
    eng::Sprite quads = quadsSprite();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r().begin(kBlack);
        r().drawSprite(quads, {40, 20, 80, 80}, c.angle, {255, 255, 255, 255}, c.flipX, c.flipY);
        Snapshot shot = snapshot();
        EXPECT_TRUE(near(shot.at(60, 40), c.topLeft, 8)) << str(shot.at(60, 40));
        EXPECT_TRUE(near(shot.at(100, 40), c.topRight, 8)) << str(shot.at(100, 40));
        EXPECT_TRUE(near(shot.at(60, 80), c.bottomLeft, 8)) << str(shot.at(60, 80));
        EXPECT_TRUE(near(shot.at(100, 80), c.bottomRight, 8)) << str(shot.at(100, 80));
        r().end();
    }
}

TEST_F(SpriteDraw, SmallWobbleStillTurnsAboutTheCentre) {
    eng::Sprite white = solidSprite();
    r().begin(kBlack);
    r().drawSprite(white, {40, 50, 80, 20}, 5, {255, 255, 255, 255});
    Snapshot::Box b = snapshot().bounds(kBlack);
    // 80 sin 5 + 20 cos 5 = 26.9 pixels tall, about the same centre.
    EXPECT_NEAR(b.height(), 27, 1);
    // 80 cos 5 + 20 sin 5 = 79.7 + 1.7 = 81.4 pixels wide.
    EXPECT_NEAR(b.width(), 81, 1);
    // Unturned, the sprite covers rows 50 to 69, whose middle is 59.5; turning about a corner
    // instead would shift it.
    EXPECT_NEAR((b.y0 + b.y1) / 2.0, 59.5, 1);
}

// The centre is (80, 60). A quarter turn swaps the half extents 40 and 10, giving x from 70 to 90
// and y from 20 to 100, or 89 and 99 as last pixels.
TEST_F(SpriteDraw, TurnsAboutTheCentreOfItsRectangle) {
    eng::Sprite white = solidSprite();
    r().begin(kBlack);
    r().drawSprite(white, {40, 50, 80, 20}, 90, {255, 255, 255, 255});
    Snapshot::Box b = snapshot().bounds(kBlack);
    EXPECT_NEAR(b.x0, 70, 1);
    EXPECT_NEAR(b.x1, 89, 1);
    EXPECT_NEAR(b.y0, 20, 1);
    EXPECT_NEAR(b.y1, 99, 1);
}

TEST_F(SpriteDraw, SpriteFarLargerThanTheTargetLinesUpWhereItShows) {
    const Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        yellow{255, 255, 0, 255};
    eng::Sprite quads = quadsSprite();
    const RectF clip{60, 40, 40, 40};
    // A null pointer means no clip, so one loop runs both the whole target and the clipped draw.
    for (const RectF* c : {static_cast<const RectF*>(nullptr), &clip}) {
        SCOPED_TRACE(c ? "clipped" : "whole target");
        r().begin(kBlack);
        r().setClip(c);
        // 100 times the target, its quadrants meeting at (80, 60). Scaled up from a raster
        // of 512, one texel is 31 pixels wide, so the probes keep off the blended seam.
        r().drawSprite(quads, {80 - 8000, 60 - 8000, 16000, 16000}, 0, {255, 255, 255, 255});
        Snapshot shot = snapshot();
        // The probes lie 17 or 18 pixels from the seam, further than the half texel of about 15.6
        // over which neighbouring colours blend, and still inside the clip.
        EXPECT_TRUE(near(shot.at(62, 42), red, 8)) << str(shot.at(62, 42));
        EXPECT_TRUE(near(shot.at(97, 42), green, 8)) << str(shot.at(97, 42));
        EXPECT_TRUE(near(shot.at(62, 77), blue, 8)) << str(shot.at(62, 77));
        EXPECT_TRUE(near(shot.at(97, 77), yellow, 8)) << str(shot.at(97, 77));
        // (10, 10) lies outside the clip: it must stay black when clipped and must be painted when
        // not.
        EXPECT_EQ(shot.at(10, 10) == kBlack, c != nullptr);
        r().end();
    }
}

struct ClipCase {
    const char* name;
    RectF clip;
    bool sprite;  // else fillRect
    Snapshot::Box expected;
};

// Both kinds of draw cover the whole target, so what shows is the clip itself. Its edges round
// like a sprite's: 20.4 goes to 20 and 20.4 + 50.2 = 70.6 to 71, so the last column is 70. A clip
// with zero width or height hides everything; it does not count as having no clip.
TEST_F(SpriteDraw, ClipLimitsEveryDraw) {
    const ClipCase cases[] = {
        {"fill", {20, 30, 50, 40}, false, {20, 30, 69, 69}},
        {"sprite", {20, 30, 50, 40}, true, {20, 30, 69, 69}},
        {"edges round to the nearest pixel", {20.4f, 29.6f, 50.2f, 40}, false, {20, 30, 70, 69}},
        {"empty clip shows nothing", {30, 30, 0, 40}, true, {}},
        {"empty clip, fill", {30, 30, 40, 0}, false, {}},
    };
    eng::Sprite white = solidSprite();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r().begin(kBlack);
        // Set after begin(), because a new frame starts without a clip.
        r().setClip(&c.clip);
        if (c.sprite) {
            r().drawSprite(white, {0, 0, 160, 120}, 0, {255, 255, 255, 255});
        } else {
            r().fillRect({0, 0, 160, 120}, {255, 255, 255, 255});
        }
        Snapshot::Box b = snapshot().bounds(kBlack);
        EXPECT_EQ(b.empty(), c.expected.empty());
        EXPECT_EQ(b.x0, c.expected.x0);
        EXPECT_EQ(b.y0, c.expected.y0);
        EXPECT_EQ(b.x1, c.expected.x1);
        EXPECT_EQ(b.y1, c.expected.y1);
        r().end();
    }
}

TEST_F(SpriteDraw, ClearingTheClipAndANewFrameDrawEverywhere) {
    RectF clip{10, 10, 10, 10};
    r().begin(kBlack);
    r().setClip(&clip);
    r().setClip(nullptr);
    r().fillRect({0, 0, 160, 120}, {255, 255, 255, 255});
    EXPECT_EQ(snapshot().bounds(kBlack).width(), 160);
    // Left in force over end() on purpose: the next begin() has to drop it, or the second fill
    // would be 10 pixels wide.
    r().setClip(&clip);
    r().end();
    r().begin(kBlack);
    r().fillRect({0, 0, 160, 120}, {255, 255, 255, 255});
    EXPECT_EQ(snapshot().bounds(kBlack).width(), 160);
}

struct PartCase {
    const char* name;
    std::vector<RectF> parts;
    // Points at a local of the test, or is null for no clip; the case does not own it.
    const RectF* clip;
    Snapshot::Box expected;  // what shows, inclusive; every pixel of it as the whole draw has it
};

// A part is the whole draw seen through a window: the same pixels where it shows, at the
// sprite's own scale, nothing elsewhere.
TEST_F(SpriteDraw, APartShowsTheWholeDrawThroughItsWindow) {
    const RectF dst{20, 20, 80, 80};
    const RectF clip{0, 0, 50, 120};
    // In the two-part case the first part ends at 20 + 30.4 = 50.4, where the second begins. Both
    // edges round to 50, so one part stops at column 49 and the other starts at 50.
    const PartCase cases[] = {
        {"top left quarter", {{20, 20, 40, 40}}, nullptr, {20, 20, 59, 59}},
        {"a strip across the middle", {{20, 50, 80, 20}}, nullptr, {20, 50, 99, 69}},
        {"cut at the edges of dst", {{0, 0, 160, 120}}, nullptr, {20, 20, 99, 99}},
        {"outside dst", {{110, 20, 30, 30}}, nullptr, {}},
        {"two parts meeting between pixels leave no gap",
         {{20, 20, 30.4f, 80}, {50.4f, 20, 49.6f, 80}},
         nullptr,
         {20, 20, 99, 99}},
        {"inside the clip only", {{20, 20, 80, 80}}, &clip, {20, 20, 49, 99}},
    };
    eng::Sprite quads = quadsSprite();
    // The reference is drawn whole and without a clip, at the same dst as the parts, so pixels can
    // be compared at equal coordinates.
    r().begin(kBlack);
    r().drawSprite(quads, dst, 0, {255, 255, 255, 255});
    Snapshot whole = snapshot();
    r().end();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r().begin(kBlack);
        r().setClip(c.clip);
        for (const RectF& part : c.parts)
            r().drawSpritePart(quads, dst, part, {255, 255, 255, 255});
        Snapshot shot = snapshot();
        Snapshot::Box b = shot.bounds(kBlack);
        EXPECT_EQ(b.empty(), c.expected.empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(b.x0, c.expected.x0);
            EXPECT_EQ(b.y0, c.expected.y0);
            EXPECT_EQ(b.x1, c.expected.x1);
            EXPECT_EQ(b.y1, c.expected.y1);
        }
        // Counted rather than checked one by one, so a wrong draw reports one number and not up to
        // 6400 failures.
        int differing = 0;
        for (int y = c.expected.y0; y <= c.expected.y1; ++y)
            for (int x = c.expected.x0; x <= c.expected.x1; ++x)
                differing += !near(shot.at(x, y), whole.at(x, y), 2);
        EXPECT_EQ(differing, 0);
        r().end();
    }
}

struct BrokenCase {
    const char* name;
    bool svg;
    std::string data;
};

// Each broken sprite is drawn for three frames but may log one line, so the renderer has to
// remember the failure instead of trying and reporting again on each draw.
TEST_F(SpriteDraw, UndecodableSpriteDrawsNothingAndSaysSoOnce) {
    const BrokenCase cases[] = {
        {"not-svg", true, "this is not an svg"},
        {"empty", true, ""},
        {"truncated", true, "<svg xmlns='http://www.w3.org/2000/svg' wid"},
        {"corrupt-png", false, "\x89PNG\r\n\x1a\n garbage"},
        {"empty-png", false, ""},
    };
    // Sprites are told apart by address, so each case keeps its own for the whole test.
    std::vector<eng::Sprite> sprites(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const BrokenCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // A reference into a vector sized before the loop. Growing it here could move the sprites
        // and change the addresses they are known by.
        eng::Sprite& broken = sprites[i];
        broken.path = std::string("ui/") + c.name;
        broken.file = "/assets/ui/" + std::string(c.name);
        broken.svg = c.svg;
        broken.data = c.data;
        broken.width = broken.height = 10;
        // Emptied per case, so the counts below cover this sprite alone.
        logs_.clear();
        for (int frame = 0; frame < 3; ++frame) {
            r().begin(kBlack);
            r().drawSprite(broken, {10, 10, 50, 50}, 0, {255, 255, 255, 255});
            r().end();
        }
        EXPECT_TRUE(snapshot().bounds(kBlack).empty());
        EXPECT_EQ(logsContaining("Could not draw sprite " + broken.path), 1);
        // The total is checked as well, so a second message with different wording would also
        // fail.
        EXPECT_EQ(int(logs_.size()), 1);
    }
    // Earlier failures must not stop a valid sprite from being drawn by the same renderer.
    eng::Sprite good = solidSprite();
    r().begin(kBlack);
    r().drawSprite(good, {10, 10, 50, 50}, 0, {255, 255, 255, 255});
    EXPECT_FALSE(snapshot().bounds(kBlack).empty());
}

// Reads in binary mode, since newline translation could alter PNG bytes. A file that can't be
// opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(SpriteDraw, PngSpriteIsDecodedOnceAndScaled) {
    // A PNG made the way screenshots are made: a 16x16 target, green on the right half.
    eng::Sprite png;
    {
        eng::HeadlessPlatform small(16, 16);
        small.renderer().begin({255, 0, 0, 255});
        small.renderer().fillRect({8, 0, 8, 16}, {0, 255, 0, 255});
        std::string file = ::testing::TempDir() + "sprite_test.png";
        ASSERT_TRUE(small.renderer().savePng(file));
        png.data = readFile(file);
        std::remove(file.c_str());
    }
    png.path = "img/halves";
    png.svg = false;
    png.width = png.height = 16;
    // Three sizes share one decoded image, so the count at the end stays 1, where an SVG sprite
    // would be rasterised per size. The probes scale along: at size 64 they sit at x 16 in the red
    // half and 48 in the green half, with 66 just past the sprite.
    for (float size : {64.0f, 32.0f, 48.0f}) {
        r().begin(kBlack);
        r().drawSprite(png, {0, 0, size, size}, 0, {255, 255, 255, 255});
        int quarter = int(size / 4);
        EXPECT_TRUE(near(r().readPixel(quarter, quarter), Color{255, 0, 0, 255}, 4));
        EXPECT_TRUE(near(r().readPixel(3 * quarter, quarter), Color{0, 255, 0, 255}, 4));
        EXPECT_TRUE(near(r().readPixel(int(size) + 2, quarter), kBlack));
        r().end();
    }
    EXPECT_EQ(r().spriteRasterisations(), 1);
}

struct FirstDrawCase {
    const char* name;
    RectF rect;
    Color tint;
    bool clipped;
    // Each lies where the sprite does not reach: the sprite starting at -1 ends at column 158, so
    // 159 is left bare.
    int x, y;  // a pixel the clear colour must reach
};

// The clear is left out when the first draw covers the target; a frame that only seems to
// cover it must still be cleared, or the frame before shows through.
TEST_F(SpriteDraw, EveryFrameStartsFromTheClearColourWhereNothingOpaqueCovers) {
    const Color clear{200, 0, 0, 255}, last{0, 200, 0, 255};
    eng::Sprite blue = solidSprite("#0000ff");
    const RectF clip{0, 0, 80, 60};
    const FirstDrawCase cases[] = {
        {"all but a strip", {0, 0, 150, 120}, {255, 255, 255, 255}, false, 155, 60},
        {"one pixel short at the bottom", {0, 0, 160, 119}, {255, 255, 255, 255}, false, 80, 119},
        {"off to the left", {-1, 0, 160, 120}, {255, 255, 255, 255}, false, 159, 60},
        {"under a clip", {0, 0, 160, 120}, {255, 255, 255, 255}, true, 120, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r().begin(kBlack);
        // Fills the target with green first, so a wrongly skipped clear shows up as green and not
        // as a colour that happens to match.
        r().fillRect({0, 0, 160, 120}, last);
        r().end();
        r().begin(clear);
        if (c.clipped) r().setClip(&clip);
        r().drawSprite(blue, c.rect, 0, c.tint);
        r().setClip(nullptr);
        EXPECT_EQ(str(r().readPixel(c.x, c.y)), str(clear));
        EXPECT_EQ(str(r().readPixel(40, 30)), str(Color{0, 0, 255, 255}));
        r().end();
    }
    // Seen through: a half-transparent cover over the clear colour, not over the last frame.
    r().begin(clear);
    r().drawSprite(blue, {0, 0, 160, 120}, 0, {255, 255, 255, 128});
    Color through = r().readPixel(80, 60);
    // Alpha 128 leaves 200 * 127 / 255 = 99.6 of the red and adds 128 of blue. Over the last frame
    // the red would be missing.
    EXPECT_TRUE(near(through, Color{100, 0, 128, 255}, 3)) << str(through);
    r().end();
    // With no draw to trigger or replace the clear, end() must still leave the target in the clear
    // colour.
    r().begin(clear);
    r().end();
    EXPECT_EQ(str(r().readPixel(80, 60)), str(clear)) << "a frame that draws nothing";
}

}  // namespace
}  // namespace qztest
