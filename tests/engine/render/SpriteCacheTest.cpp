#include <vector>

#include "RenderFixture.h"

namespace qztest {
namespace {

class SpriteCache : public RenderTest {
protected:
    void drawFrame(const eng::Sprite& s, float size) {
        r().begin(kBlack);
        r().drawSprite(s, {10, 10, size, size}, 0, {255, 255, 255, 255});
        r().end();
    }
};

TEST_F(SpriteCache, RasterisesOncePerPixelSize) {
    eng::Sprite s = solidSprite();
    for (int frame = 0; frame < 5; ++frame) drawFrame(s, 40);
    EXPECT_EQ(r().spriteRasterisations(), 1);
    // The right edge at 50.3 or 49.7 rounds to 50 and the left stays at 10, so both draws cover 40
    // pixels.
    drawFrame(s, 40.3f);  // the same whole-pixel size
    drawFrame(s, 39.7f);
    EXPECT_EQ(r().spriteRasterisations(), 1);
    // Size 24 adds the second raster; the two draws after it find both sizes still held.
    drawFrame(s, 24);
    drawFrame(s, 40);
    drawFrame(s, 24);
    EXPECT_EQ(r().spriteRasterisations(), 2);
    EXPECT_EQ(r().spriteTextureCount(), 2u);
}

// With nothing kept for screens not shown, a screen change frees the old screen's textures once
// the new screen's first frame is out; what both screens draw is kept, not made again.
TEST_F(SpriteCache, AScreenChangeDropsWhatTheNewScreenDoesNotDraw) {
    eng::SdlRendererLimits keepNothing;
    keepNothing.offScreenBytes = 0;
    eng::HeadlessPlatform platform(160, 120, eng::kSystemFontDir, keepNothing);
    eng::SdlRenderer& r = platform.sdlRenderer();
    eng::Sprite oldOnly = solidSprite("#ff0000"), shared = halvesSprite();
    eng::TextStyle label;
    label.size = 20;
    auto frame = [&](bool oldScreen) {
        r.begin(kBlack);
        r.drawSprite(shared, {10, 10, 30, 30}, 0, {255, 255, 255, 255});
        if (oldScreen) {
            r.drawSprite(oldOnly, {50, 10, 40, 40}, 0, {255, 255, 255, 255});
            r.drawText("Old", label, {0, 100, 200, 40});
        }
        r.end();
    };
    frame(true);
    frame(true);
    ASSERT_EQ(r.spriteTextureCount(), 2u);
    ASSERT_EQ(r.textTextureCount(), 1u);
    r.screenChanged();
    frame(false);
    EXPECT_EQ(r.spriteTextureCount(), 1u);
    EXPECT_EQ(r.spriteTextureBytes(), size_t(30 * 30 * 4));
    EXPECT_EQ(r.spriteRasterisations(), 2);  // the shared one was kept
    EXPECT_EQ(r.textTextureCount(), 0u);
    frame(false);
    EXPECT_EQ(r.spriteTextureCount(), 1u);  // only the frame after the change drops
    frame(true);
    EXPECT_EQ(r.spriteRasterisations(), 3);
}

// Past the screen change, the small textures drawn last of a screen the player keeps coming
// back to stay within the bound, so that the map shown again between levels makes none of them
// again; a large one goes before the new screen draws anything, so two screens' backgrounds are
// never held together.
TEST_F(SpriteCache, AScreenChangeKeepsTheSmallTexturesOfAScreenShownAgainWithinTheBound) {
    eng::SdlRendererLimits limits;
    limits.offScreenBytes = 3 * 20 * 20 * 4;  // three small sprites
    limits.offScreenLargest = 40 * 40 * 4;
    eng::HeadlessPlatform platform(160, 120, eng::kSystemFontDir, limits);
    eng::SdlRenderer& r = platform.sdlRenderer();
    std::vector<eng::Sprite> small(5, solidSprite("#00ff00"));
    eng::Sprite background = solidSprite("#0000ff");
    eng::TextStyle label;
    label.size = 12;
    auto frame = [&](bool map) {
        r.begin(kBlack);
        if (map) {
            r.drawSprite(background, {0, 0, 160, 120}, 0, {255, 255, 255, 255});
            // Three of the five fit the bound.
            for (size_t i = 0; i < small.size(); ++i)
                r.drawSprite(small[i], {float(i) * 22, 10, 20, 20}, 0, {255, 255, 255, 255});
            r.drawText("07", label, {0, 60, 40, 20});
        }
        r.end();
    };
    frame(true);
    frame(true);
    ASSERT_EQ(r.spriteTextureCount(), 6u);
    r.screenChanged();
    frame(false);
    EXPECT_EQ(r.spriteTextureCount(), 0u) << "the map was shown once: nothing says it comes back";
    r.screenChanged();
    frame(true);
    r.screenChanged();
    r.begin(kBlack);
    EXPECT_EQ(r.spriteTextureCount(), 5u) << "the background goes before the level draws";
    r.end();
    EXPECT_EQ(r.spriteTextureCount(), 3u);
    EXPECT_LE(r.spriteTextureBytes(), limits.offScreenBytes);
    EXPECT_EQ(r.textTextureCount(), 1u);
    int made = r.spriteRasterisations(), texts = r.textRenders();
    r.screenChanged();
    frame(true);
    EXPECT_EQ(r.spriteRasterisations(), made + 3) << "the background and the two pushed out";
    EXPECT_EQ(r.textRenders(), texts);
}

// A player going from the map to one level after another and back: what each level drew goes
// when the map shows again, whatever it was (sprites, texts, faces at sizes of its own), so the
// textures and fonts held stay the same however long the run, and the map makes nothing again,
// not even what it draws on every other return only (a slow sway's turn, a pulse's size).
TEST_F(SpriteCache, ManyScreenChangesHoldNoMoreThanTheMapAndTheBound) {
    eng::SdlRendererLimits limits;
    limits.offScreenBytes = 4 * 20 * 20 * 4;
    limits.offScreenLargest = 40 * 40 * 4;
    limits.offScreenFonts = 2;
    eng::HeadlessPlatform platform(160, 120, eng::kSystemFontDir, limits);
    eng::SdlRenderer& r = platform.sdlRenderer();
    eng::Sprite mapButton = solidSprite("#00ff00"), swayed = solidSprite("#0000ff");
    int mapShown = 0;
    const int levels = 12;
    std::vector<eng::Sprite> pieces;
    for (int i = 0; i < levels + 2; ++i)
        pieces.push_back(solidSprite("#ff00" + std::to_string(10 + i)));
    auto show = [&](int level) {  // -1: the map
        r.screenChanged();
        r.begin(kBlack);
        eng::TextStyle style;
        style.size = level < 0 ? 12 : float(14 + level);
        if (level < 0) {
            r.drawSprite(mapButton, {0, 0, 20, 20}, 0, {255, 255, 255, 255});
            if (++mapShown % 2 == 1) r.drawSprite(swayed, {30, 0, 20, 20}, 0, {255, 255, 255, 255});
            r.drawText("Map", style, {0, 60, 80, 20});
        } else {
            r.drawSprite(pieces[size_t(level)], {0, 0, 30, 30}, 0, {255, 255, 255, 255});
            r.drawText("Level " + std::to_string(level), style, {0, 60, 160, 40});
        }
        r.end();
    };
    for (int level : {levels, levels + 1}) {  // levels not played again
        show(-1);
        show(level);
    }
    show(-1);  // the map, shown again, with what it drew the first time only
    const int made = r.spriteRasterisations(), texts = r.textRenders();
    const size_t mapBytes = r.spriteTextureBytes(), mapTexts = r.textTextureCount();
    const size_t mapFonts = r.openFonts();
    for (int round = 0; round < 5; ++round) {
        for (int level = 0; level < levels; ++level) {
            show(level);
            show(-1);
            SCOPED_TRACE("round " + std::to_string(round) + ", level " + std::to_string(level));
            EXPECT_EQ(r.spriteTextureBytes(), mapBytes);
            EXPECT_EQ(r.textTextureCount(), mapTexts);
            EXPECT_LE(r.openFonts(), mapFonts + limits.offScreenFonts);
        }
    }
    EXPECT_EQ(r.spriteRasterisations() - made, 5 * levels) << "only the levels' own sprites";
    EXPECT_EQ(r.textRenders() - texts, 5 * levels) << "only the levels' own texts";
}

// A font closed with the screen that used it draws the same once it is opened again.
TEST_F(SpriteCache, AFontClosedAndOpenedAgainDrawsTheSame) {
    eng::SdlRendererLimits limits;
    limits.offScreenFonts = 0;
    eng::HeadlessPlatform platform(160, 60, eng::kSystemFontDir, limits);
    eng::SdlRenderer& r = platform.sdlRenderer();
    auto show = [&](const std::string& text, float size) {
        r.screenChanged();
        r.begin(kBlack);
        eng::TextStyle style;
        style.size = size;
        r.drawText(text, style, {0, 0, 160, 60});
        std::vector<eng::Color> pixels;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 160; ++x) pixels.push_back(r.readPixel(x, y));
        r.end();
        return pixels;
    };
    std::vector<eng::Color> first = show("Wag 42", 23);
    show("other", 31);
    ASSERT_EQ(r.openFonts(), 1u) << "the face at 23 px is closed";
    ASSERT_EQ(r.textTextureCount(), 1u);
    EXPECT_EQ(show("Wag 42", 23), first);
}

TEST_F(SpriteCache, SqueezedDrawIsRasterisedSqueezed) {
    eng::Sprite withViewBox = halvesSprite();
    eng::Sprite ownUnits = halvesSprite();  // sized by width and height alone
    ownUnits.data =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
        "<rect width='20' height='10' fill='#ff0000'/>"
        "<rect y='10' width='20' height='10' fill='#0000ff'/></svg>";
    for (const eng::Sprite* s : {&withViewBox, &ownUnits}) {
        r().begin(kBlack);
        r().drawSprite(*s, {10, 10, 60, 20}, 0, {255, 255, 255, 255});
        // Made at the size it covers, not at the sprite's proportions and scaled on each draw.
        EXPECT_EQ(r().spriteTextureBytes(), size_t(60 * 20 * 4));
        Snapshot shot = snapshot();
        Snapshot::Box b = shot.bounds(kBlack);
        EXPECT_EQ(b.width(), 60);
        EXPECT_EQ(b.height(), 20);
        // Both probes are one pixel in from the right edge and one row in from the top or bottom.
        // A square picture centred in the 60x20 box would leave them black.
        EXPECT_TRUE(near(shot.at(68, 11), Color{255, 0, 0, 255})) << str(shot.at(68, 11));
        EXPECT_TRUE(near(shot.at(68, 28), Color{0, 0, 255, 255})) << str(shot.at(68, 28));
        r().end();
        // Frees this sprite's texture, so the byte count in the next round covers the other sprite
        // alone.
        r().forgetSprite(*s);
    }
}

TEST_F(SpriteCache, ShrinkingParticleUsesAFewBucketsAndStillFillsItsRectangle) {
    eng::Sprite s = solidSprite();
    // 199 draws in half-pixel steps; one raster per whole-pixel size would need about a hundred.
    for (float size = 100; size >= 1; size -= 0.5f) drawFrame(s, size);
    // 4 exact sizes, then buckets sqrt(2) apart from 1 to 128: 15 at most.
    EXPECT_LE(r().spriteRasterisations(), 4 + 15);
    EXPECT_LE(r().spriteTextureCount(), 15u);
    // Each bucket has half the area of the next larger one, so all together stay below twice 128 *
    // 128 * 4 bytes. The factor 5 / 2 leaves room for rounding.
    EXPECT_LE(r().spriteTextureBytes(), size_t(128 * 128 * 4 * 5 / 2));

    r().begin(kBlack);
    r().drawSprite(s, {10, 10, 37, 37}, 0, {255, 255, 255, 255});
    Snapshot::Box b = snapshot().bounds(kBlack);
    EXPECT_EQ(b.x0, 10);
    EXPECT_EQ(b.y0, 10);
    EXPECT_EQ(b.width(), 37);
    EXPECT_EQ(b.height(), 37);
}

TEST_F(SpriteCache, HugeDrawIsRasterisedAtACappedSizeAndScaledUp) {
    eng::Sprite s = solidSprite("#00ff00");
    r().begin(kBlack);
    r().drawSprite(s, {-6000, -6000, 12000, 12000}, 0, {255, 255, 255, 255});
    // At full size this texture would take 12000 * 12000 * 4 bytes, or 576 MB.
    EXPECT_LE(r().spriteTextureBytes(), size_t(512 * 512 * 4));  // 160x120 target
    EXPECT_TRUE(near(r().readPixel(80, 60), Color{0, 255, 0, 255}));
}

TEST_F(SpriteCache, ForgottenSpriteIsRasterisedAfresh) {
    eng::Sprite s = solidSprite("#ff0000");
    drawFrame(s, 40);
    EXPECT_TRUE(near(r().readPixel(30, 30), Color{255, 0, 0, 255}));
    // The data changes but the address does not, so forgetSprite() has to come before the next
    // draw for the green to show.
    s.data = solidSprite("#00ff00").data;
    r().forgetSprite(s);
    drawFrame(s, 40);
    EXPECT_TRUE(near(r().readPixel(30, 30), Color{0, 255, 0, 255}));
    EXPECT_EQ(r().spriteRasterisations(), 2);
}

// Tests here draw on budgeted_, not on the fixture's own r(), which keeps the default limits.
class SmallSpriteBudget : public RenderTest {
protected:
    static eng::SdlRendererLimits limits() {
        eng::SdlRendererLimits l;
        l.spriteBytes = 64 * 64 * 4 * 3;  // three 64x64 textures
        return l;
    }
    SmallSpriteBudget() : budgeted_(160, 120, eng::kSystemFontDir, limits()) {}
    eng::HeadlessPlatform budgeted_;
};

TEST_F(SmallSpriteBudget, OldTexturesMakeRoomForNewOnes) {
    eng::SdlRenderer& br = budgeted_.sdlRenderer();
    // Ten equal copies at ten addresses count as ten sprites, so each needs its own texture.
    std::vector<eng::Sprite> sprites(10, solidSprite());
    for (auto& s : sprites) {
        br.begin(kBlack);
        br.drawSprite(s, {0, 0, 64, 64}, 0, {255, 255, 255, 255});
        br.end();
        EXPECT_LE(br.spriteTextureBytes(), limits().spriteBytes);
    }
    EXPECT_EQ(br.spriteTextureCount(), 3u);
    // The most recent stay: drawing the last one again needs no new raster.
    int before = br.spriteRasterisations();
    br.begin(kBlack);
    br.drawSprite(sprites.back(), {0, 0, 64, 64}, 0, {255, 255, 255, 255});
    EXPECT_EQ(br.spriteRasterisations(), before);
}

TEST_F(SmallSpriteBudget, OneFrameMayNeedMoreThanTheBudget) {
    eng::SdlRenderer& br = budgeted_.sdlRenderer();
    // Five textures of 16384 bytes make 81920, against a budget of 49152.
    std::vector<eng::Sprite> sprites(5, solidSprite());
    for (int frame = 0; frame < 2; ++frame) {
        br.begin(kBlack);
        for (size_t i = 0; i < sprites.size(); ++i)
            br.drawSprite(sprites[i], {float(i) * 30, 0, 64, 64}, 0, {255, 255, 255, 255});
        br.end();
    }
    // Evicting what this very frame draws would rasterise all five again every frame.
    EXPECT_EQ(br.spriteRasterisations(), 5);
}

}  // namespace
}  // namespace qztest
