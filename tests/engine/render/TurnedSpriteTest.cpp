#include <cmath>
#include <limits>
#include <vector>

#include "RenderFixture.h"
#include "engine/sdl/TurnedRasterCache.h"

namespace qztest {
namespace {

using eng::TurnedRasterCache;

struct StepCase {
    float angle;
    int step;
};

TEST(TurnedRasterStep, SnapsToTheNearestStepOnlyNearAQuarterTurn) {
    const int notNear = TurnedRasterCache::kNotNear;
    const StepCase cases[] = {
        {0, 0},
        {0.2f, 0},
        {0.3f, 1},
        {-0.3f, -1},
        {3.5f, 7},
        {-3.5f, -7},
        {8, 16},
        {-8, -16},
        {8.3f, notNear},
        {30, notNear},
        {90, 180},
        {93.5f, 187},
        {-90, -180},
        {180, 360},
        {270, -180},
        {100, notNear},
        {357, -6},
        {360, 0},
        {-357, 6},
        {719.5f, -1},
        {std::nanf(""), notNear},
        {std::numeric_limits<float>::infinity(), notNear},
    };
    for (const auto& c : cases) EXPECT_EQ(TurnedRasterCache::stepOf(c.angle), c.step) << c.angle;
}

class TurnedSprite : public RenderTest {};

TEST_F(TurnedSprite, SoftEdgesKeepTheirColour) {
    // White on white: a turn baked by blending onto its cleared texture would grey the
    // half-covered pixels along the rim.
    const Color white{255, 255, 255, 255};
    eng::Sprite s = svgSprite("disc", 20, 20, "<circle cx='10' cy='10' r='9.5' fill='#ffffff'/>");
    for (float angle : {3.0f, -5.5f, 357.0f}) {
        SCOPED_TRACE(angle);
        r().begin(white);
        r().drawSprite(s, {30, 30, 90, 50}, angle, white);
        Snapshot shot = snapshot();
        // SDL's blending rounds down a few levels; darkening by the bake takes half the rim's.
        int darkest = 255;
        for (const Color& c : shot.pixels)
            darkest = std::min({darkest, int(c.r), int(c.g), int(c.b)});
        EXPECT_GE(darkest, 245);
        r().end();
    }
    EXPECT_GT(r().turnedTextureCount(), 0u);
}

struct TintedTurnCase {
    Color tint;
    Color expected;  // at the centre, over black
};

TEST_F(TurnedSprite, TintAppliesToTheKeptTurnEachTime) {
    const TintedTurnCase cases[] = {
        {{255, 255, 255, 255}, {255, 255, 255, 255}},
        {{255, 0, 0, 255}, {255, 0, 0, 255}},
        {{255, 255, 255, 128}, {128, 128, 128, 255}},
        {{0, 255, 0, 255}, {0, 255, 0, 255}},
    };
    eng::Sprite white = solidSprite();
    for (const auto& c : cases) {
        SCOPED_TRACE(str(c.tint));
        r().begin(kBlack);
        r().drawSprite(white, {40, 30, 80, 60}, 4, c.tint);
        Color got = r().readPixel(80, 60);
        EXPECT_TRUE(near(got, c.expected)) << str(got);
        r().end();
    }
    // One turn, kept: the tint is not baked into it.
    EXPECT_EQ(r().turnedTextureCount(), 1u);
}

struct FlippedTurnCase {
    const char* name;
    float angle;
    bool flipX, flipY;
    Color topLeft, bottomRight;
};

TEST_F(TurnedSprite, SmallTurnsFlipAndKeepEachFlipApart) {
    const Color red{255, 0, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    const Color green{0, 255, 0, 255};
    // One sprite for every case, so that a turn kept without its flip shows.
    eng::Sprite quads = quadsSprite();
    const FlippedTurnCase cases[] = {
        {"turned", 3, false, false, red, yellow},
        {"turned, flipped x", 3, true, false, green, blue},
        {"turned, flipped y", 3, false, true, blue, green},
        {"turned, flipped both", 3, true, true, yellow, red},
        {"turned the other way", -3, false, false, red, yellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r().begin(kBlack);
        r().drawSprite(quads, {40, 20, 80, 80}, c.angle, {255, 255, 255, 255}, c.flipX, c.flipY);
        EXPECT_TRUE(near(r().readPixel(60, 40), c.topLeft, 8)) << str(r().readPixel(60, 40));
        EXPECT_TRUE(near(r().readPixel(100, 80), c.bottomRight, 8)) << str(r().readPixel(100, 80));
        r().end();
    }
}

TEST_F(TurnedSprite, MakingATurnLeavesTheClipInPlace) {
    eng::Sprite s = solidSprite();
    const RectF clip{20, 30, 50, 40};
    r().begin(kBlack);
    r().setClip(&clip);
    r().drawSprite(s, {0, 0, 100, 100}, 2, {255, 0, 0, 255});
    ASSERT_EQ(r().turnedTextureCount(), 1u);
    r().fillRect({0, 0, 160, 120}, {255, 255, 255, 255});
    Snapshot::Box b = snapshot().bounds(kBlack);
    EXPECT_EQ(b.x0, 20);
    EXPECT_EQ(b.y0, 30);
    EXPECT_EQ(b.x1, 69);
    EXPECT_EQ(b.y1, 69);
}

TEST_F(TurnedSprite, ForgottenSpriteIsTurnedAfresh) {
    eng::Sprite s = solidSprite("#ff0000");
    auto draw = [&] {
        r().begin(kBlack);
        r().drawSprite(s, {40, 30, 80, 60}, 5, {255, 255, 255, 255});
        Color c = r().readPixel(80, 60);
        r().end();
        return c;
    };
    EXPECT_TRUE(near(draw(), Color{255, 0, 0, 255}));
    r().forgetSprite(s);
    EXPECT_EQ(r().turnedTextureCount(), 0u);
    s.data = solidSprite("#0000ff").data;  // the same object, reused for other bytes
    EXPECT_TRUE(near(draw(), Color{0, 0, 255, 255}));
}

class SmallTurnBudget : public RenderTest {
protected:
    static eng::SdlRendererLimits limits() {
        eng::SdlRendererLimits l;
        l.turnedBytes = 8 * 50 * 50 * 4;  // about eight turns of a 44x44 sprite
        l.turnsMadePerFrame = 2;
        return l;
    }
    SmallTurnBudget() : budgeted_(160, 120, eng::kSystemFontDir, limits()) {}
    eng::SdlRenderer& br() { return budgeted_.sdlRenderer(); }
    eng::HeadlessPlatform budgeted_;
};

TEST_F(SmallTurnBudget, ASwayStaysWithinTheBoundAndIsDrawnEveryFrame) {
    eng::Sprite s = solidSprite();
    // A sway from -4 to 4 degrees and back, as the level character does, five times over.
    for (int frame = 0; frame < 450; ++frame) {
        float angle = 4.0f * std::sin(float(frame) * 0.07f);
        br().begin(kBlack);
        br().drawSprite(s, {58, 38, 44, 44}, angle, {255, 255, 255, 255});
        ASSERT_TRUE(near(br().readPixel(80, 60), Color{255, 255, 255, 255})) << frame;
        br().end();
        ASSERT_LE(br().turnedTextureBytes(), limits().turnedBytes) << frame;
    }
    EXPECT_GT(br().turnedTextureCount(), 1u);
}

TEST(TurnBudgetOnALargeScreen, GrowsWithTheScreenSoASwayKeepsEveryTurn) {
    // Four times the pixels of 1280x720, and a sprite drawn four times the area it would be
    // there: its sixteen turns of a 4-degree sway need about four times the 720p bound.
    eng::SdlRendererLimits limits;
    limits.turnedBytes = 200 * 1000;
    eng::HeadlessPlatform big(2560, 1440, eng::kSystemFontDir, limits);
    eng::SdlRenderer& r = big.sdlRenderer();
    eng::Sprite s = solidSprite();
    for (int frame = 0; frame < 450; ++frame) {
        r.begin({0, 0, 0, 255});
        r.drawSprite(s, {100, 100, 60, 60}, 4.0f * std::sin(float(frame) * 0.07f),
                     {255, 255, 255, 255});
        r.end();
    }
    EXPECT_GT(r.turnedTextureBytes(), limits.turnedBytes);
    EXPECT_LE(r.turnedTextureBytes(), 4 * limits.turnedBytes);
    EXPECT_EQ(r.turnedTextureCount(), 16u) << "every step from -4 to 4 degrees but upright";
}

TEST_F(SmallTurnBudget, ManyNewTurnsInOneFrameAreStillDrawn) {
    std::vector<eng::Sprite> sprites(6, solidSprite());
    br().begin(kBlack);
    for (size_t i = 0; i < sprites.size(); ++i)
        br().drawSprite(sprites[i], {float(i) * 26 + 2, 40, 22, 22}, 3, {255, 255, 255, 255});
    // Two made this frame; the rest turned on the spot, but every one shows.
    EXPECT_EQ(br().turnedTextureCount(), 2u);
    for (size_t i = 0; i < sprites.size(); ++i)
        EXPECT_TRUE(near(br().readPixel(int(i) * 26 + 13, 51), Color{255, 255, 255, 255})) << i;
    br().end();
}

struct StillTurnCase {
    const char* name;
    std::vector<float> angles;  // one a frame, over and over
    int madeAtMost;
};

// A turn far from a quarter turn is kept once it stands still, and one that keeps changing is
// not kept at all; text is kept the same way as sprites.
TEST_F(TurnedSprite, StillTurnsAtAnyAngleAreKeptAndSpinsAreNot) {
    const StillTurnCase cases[] = {
        {"standing at 30 degrees", {30}, 1},
        {"standing at -141.3 degrees", {-141.3f}, 1},
        {"spinning", {20, 40, 60, 80, 100, 120, 140, 160}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SdlRendererLimits l;
        eng::HeadlessPlatform p(160, 120, eng::kSystemFontDir, l);
        eng::SdlRenderer& r = p.sdlRenderer();
        eng::Sprite s = solidSprite();
        for (int frame = 0; frame < 24; ++frame) {
            r.begin(kBlack);
            r.drawSprite(s, {60, 40, 40, 40}, c.angles[size_t(frame) % c.angles.size()],
                         {255, 255, 255, 255});
            r.drawText("Sum", eng::TextStyle{}, {20, 80, 120, 30},
                       c.angles[size_t(frame) % c.angles.size()]);
            ASSERT_TRUE(near(r.readPixel(80, 60), Color{255, 255, 255, 255})) << frame;
            r.end();
        }
        EXPECT_EQ(r.turnsMade(), 2 * c.madeAtMost) << "the sprite's turn and the text's";
    }
}

TEST_F(SmallTurnBudget, MoreStillTurnsThanTheBoundHoldsAreNotMadeAgainEachFrame) {
    // Twelve sprites standing turned; each turn takes 44x44 texels, so ten fit.
    std::vector<eng::Sprite> sprites(12, solidSprite());
    auto at = [](size_t i) { return RectF{float(i % 4) * 40 + 5, float(i / 4) * 40 + 5, 30, 30}; };
    int madeBy = 0;
    for (int frame = 0; frame < 30; ++frame) {
        br().begin(kBlack);
        for (size_t i = 0; i < sprites.size(); ++i)
            br().drawSprite(sprites[i], at(i), 33, {255, 255, 255, 255});
        for (size_t i = 0; i < sprites.size(); ++i)
            ASSERT_TRUE(near(br().readPixel(int(at(i).x) + 15, int(at(i).y) + 15),
                             Color{255, 255, 255, 255}))
                << frame << " " << i;
        br().end();
        if (frame == 15) madeBy = br().turnsMade();
        ASSERT_LE(br().turnedTextureBytes(), limits().turnedBytes) << frame;
    }
    EXPECT_GT(madeBy, 0);
    EXPECT_EQ(br().turnsMade(), madeBy);
}

}  // namespace
}  // namespace qztest
