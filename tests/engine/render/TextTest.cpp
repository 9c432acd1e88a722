/*
 * Draws strings onto a black frame, reads the pixels back and compares the bounding box of the ink
 * with the layout box, with what measureText reports or with a second drawing. Most tests build a
 * style, call ink() and then check inclusive pixel edges, so a box 300 wide from x 50 ends at 349.
 * The cache tests watch the renderer's own counters instead, because a needless second rendering
 * leaves no trace in the picture. The last two tests build their own platform, one with a small
 * cache limit and one with a font folder that does not exist.
 */
#include "RenderFixture.h"

namespace qztest {
namespace {

using Align = eng::TextStyle::Align;
using VAlign = eng::TextStyle::VAlign;

class Text : public RenderTest {
protected:
    Text() : RenderTest(400, 240) {}
    static eng::TextStyle style(float size = 32) {
        eng::TextStyle s;
        s.size = size;
        return s;
    }
    // Draws one frame holding only this text and returns the extent of all pixels that are not
    // black. The snapshot is taken before end(), and both ends of the box count as ink, so x1 and
    // y1 are the last inked column and row.
    Snapshot::Box ink(const std::string& text, const eng::TextStyle& s, const RectF& box,
                      float angle = 0) {
        r().begin(kBlack);
        r().drawText(text, s, box, angle);
        Snapshot::Box b = snapshot().bounds(kBlack);
        r().end();
        return b;
    }
};

struct AlignCase {
    Align align;
    VAlign valign;
};

TEST_F(Text, SitsInsideItsBoxWhereAligned) {
    const RectF box{50, 40, 300, 140};
    const AlignCase cases[] = {
        {Align::Left, VAlign::Top},      {Align::Center, VAlign::Top},
        {Align::Right, VAlign::Top},     {Align::Left, VAlign::Middle},
        {Align::Center, VAlign::Middle}, {Align::Right, VAlign::Middle},
        {Align::Left, VAlign::Bottom},   {Align::Center, VAlign::Bottom},
        {Align::Right, VAlign::Bottom},
    };
    for (const auto& c : cases) {
        // Packs both enum values into one number, so that a failure tells which of the nine cases
        // it came from.
        SCOPED_TRACE(int(c.align) * 10 + int(c.valign));
        eng::TextStyle s = style();
        s.align = c.align;
        s.valign = c.valign;
        Snapshot::Box b = ink("Hi", s, box);
        ASSERT_FALSE(b.empty());
        EXPECT_GE(b.x0, 50);
        // The box covers columns 50 to 50 + 300 - 1 = 349 and rows 40 to 40 + 140 - 1 = 179.
        EXPECT_LE(b.x1, 349);
        EXPECT_GE(b.y0, 40);
        EXPECT_LE(b.y1, 179);
        // The ink of "Hi" starts a few pixels inside its line box.
        if (c.align == Align::Left) {
            EXPECT_LE(b.x0 - 50, 6);
        }
        if (c.align == Align::Right) {
            EXPECT_LE(349 - b.x1, 6);
        }
        if (c.align == Align::Center) {
            // The middle of columns 50 to 349 is (50 + 349) / 2 = 199.5, and further down that of
            // rows 40 to 179 is 109.5.
            EXPECT_NEAR((b.x0 + b.x1) / 2.0, 199.5, 3);
        }
        if (c.valign == VAlign::Top) {
            // The vertical slack is twice the horizontal one, since a line keeps room above its
            // capitals and under its baseline.
            EXPECT_LE(b.y0 - 40, 12);
        }
        if (c.valign == VAlign::Bottom) {
            EXPECT_LE(179 - b.y1, 12);
        }
        if (c.valign == VAlign::Middle) {
            EXPECT_NEAR((b.y0 + b.y1) / 2.0, 109.5, 3);
        }
    }
}

struct LinesCase {
    const char* text;
    int lines;
};

TEST_F(Text, EachNewlineStartsALine) {
    // A "\r\n" pair counts as one break, a newline at the end opens an empty second line, and an
    // empty line between two others keeps its height.
    const LinesCase cases[] = {
        {"Hello", 1}, {"Hello\nWorld", 2}, {"Hello\r\nWorld", 2}, {"Hello\n", 2}, {"A\n\nB", 3},
    };
    const float line = r().measureText("Hello", style(), 0).y;
    // With a line height of zero every comparison below would hold as 0 against 0, so stop here if
    // the font gives no sensible height.
    ASSERT_GT(line, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        eng::Vec2 m = r().measureText(c.text, style(), 0);
        // A tenth of a line is far less than the whole line by which a wrong count would be off.
        EXPECT_NEAR(m.y, line * float(c.lines), 0.1f * line);
    }
    // The widest line sets the width; the lines are not added up.
    EXPECT_NEAR(r().measureText("Hello\nHello", style(), 0).x,
                r().measureText("Hello", style(), 0).x, 1);

    Snapshot::Box one = ink("Hello", style(), {0, 0, 400, 240});
    Snapshot::Box two = ink("Hello\nHello", style(), {0, 0, 400, 240});
    // The second line moves the lowest ink down by about one line height. With a line of 40 pixels
    // the ink must grow by more than 32.
    EXPECT_GT(two.height(), one.height() + int(0.8f * line));
    EXPECT_NEAR(two.width(), one.width(), 1);
}

TEST_F(Text, WrapsWithinTheBoxWidthOnlyWhenAsked) {
    const std::string sentence = "Put every piece back where it belongs before the time runs out";
    eng::TextStyle s = style(24);
    float line = r().measureText("Put", s, 0).y;
    EXPECT_GT(r().measureText(sentence, s, 200).x, 400);  // wrap off: one long line

    // The second pass shows that the outline counts against the wrap width too: if only the glyphs
    // were fitted, the rim could spill over the edge of the box.
    for (float outline : {0.0f, 3.0f}) {
        SCOPED_TRACE(outline);
        s.wrap = true;
        s.outlineWidth = outline;
        eng::Vec2 m = r().measureText(sentence, s, 200);
        EXPECT_LE(m.x, 200);
        // Unwrapped, the sentence is wider than 400, so lines of at most 200 have to number at
        // least three.
        EXPECT_GE(m.y, 3 * line);
        Snapshot::Box b = ink(sentence, s, {100, 10, 200, 220});
        EXPECT_GE(b.x0, 100);
        EXPECT_LE(b.x1, 299);
        // Ink lacks the space above the first line and under the last, so half a line is allowed
        // for that.
        EXPECT_GE(b.height(), int(2.5f * line));
    }
}

struct MeasureCase {
    const char* name;
    const char* text;
    bool bold;
    float outline;
    Align align;
};

TEST_F(Text, MeasureCoversWhatIsDrawn) {
    const MeasureCase cases[] = {
        {"bold", "Score 1200", true, 0, Align::Center},
        {"regular", "Score 1200", false, 0, Align::Center},
        {"outlined", "Score 1200", true, 4, Align::Center},
        {"two lines, left", "Level\nComplete!", true, 2, Align::Left},
        {"two lines, right", "Level\nComplete!", false, 0, Align::Right},
    };
    const RectF box{20, 20, 360, 200};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TextStyle s = style(30);
        s.bold = c.bold;
        s.outlineWidth = c.outline;
        s.align = c.align;
        eng::Vec2 m = r().measureText(c.text, s, box.w);
        Snapshot::Box b = ink(c.text, s, box);
        // The measured size has to be an upper bound of the ink, give or take a pixel of rounding.
        // The two lower bounds further down keep a measurement that is far too large from passing.
        EXPECT_LE(b.width(), m.x + 1);
        EXPECT_LE(b.height(), m.y + 1);
        // Glyphs fill their lines, less the side bearings and the space under the baseline.
        EXPECT_GE(b.width(), 0.85f * m.x);
        EXPECT_GE(b.height(), 0.6f * m.y);
    }
    // Empty text has no height at all, unlike the empty line after a trailing newline, which
    // counts in full.
    EXPECT_EQ(r().measureText("", style(), 100).x, 0);
    EXPECT_EQ(r().measureText("", style(), 100).y, 0);
}

TEST_F(Text, OutlineSurroundsTheTextCentredOnIt) {
    const RectF box{0, 0, 400, 240};
    eng::TextStyle plain = style(40);
    plain.color = {255, 255, 255, 255};
    // The plain ink is the reference: the outlined style is a copy of this one, so any difference
    // in extent comes from the outline.
    Snapshot::Box inner = ink("OK", plain, box);

    eng::TextStyle outlined = plain;
    outlined.outline = {255, 0, 0, 255};
    outlined.outlineWidth = 4;
    r().begin(kBlack);
    r().drawText("OK", outlined, box);
    Snapshot shot = snapshot();
    Snapshot::Box outer = shot.bounds(kBlack);
    // A width of 4 adds 4 pixels on each of the four sides. Were the glyphs shifted against their
    // outline, one side would gain more than its opposite.
    EXPECT_NEAR(outer.x0, inner.x0 - 4, 1);
    EXPECT_NEAR(outer.x1, inner.x1 + 4, 1);
    EXPECT_NEAR(outer.y0, inner.y0 - 4, 1);
    EXPECT_NEAR(outer.y1, inner.y1 + 4, 1);
    // Red just outside the white ink, white at the middle of the stroke of the "O".
    int midY = (inner.y0 + inner.y1) / 2;
    EXPECT_TRUE(near(shot.at(inner.x0 - 2, midY), Color{255, 0, 0, 255}, 10))
        << str(shot.at(inner.x0 - 2, midY));
    EXPECT_TRUE(near(shot.at(inner.x0 + 3, midY), Color{255, 255, 255, 255}, 10))
        << str(shot.at(inner.x0 + 3, midY));
}

TEST_F(Text, ColourAndFadeDoNotRenderAgain) {
    const RectF box{0, 0, 400, 240};
    eng::TextStyle s = style();
    // The third colour differs from the second in alpha alone, so both a new hue and a fade are
    // tried on the same text.
    for (Color c : {Color{255, 0, 0, 255}, Color{0, 255, 0, 255}, Color{0, 255, 0, 100}}) {
        s.color = c;
        r().begin(kBlack);
        r().drawText("Tap", s, box);
        r().end();
    }
    // Three draws share one rendering, because the colour of text without an outline is applied
    // when it is drawn.
    EXPECT_EQ(r().textRenders(), 1);
    r().begin(kBlack);
    r().drawText("Tap", s, box);
    Snapshot::Box b = snapshot().bounds(kBlack);
    // Pixels at the glyph edges are only partly covered and so dimmer; the brightest one is fully
    // covered and shows the true alpha.
    Color brightest{0, 0, 0, 0};
    Snapshot shot = snapshot();
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) brightest.g = std::max(brightest.g, shot.at(x, y).g);
    EXPECT_NEAR(brightest.g, 100, 3);  // green at alpha 100 over black

    // Outlined text has its colours baked in, so that it fades as one piece.
    s.outlineWidth = 2;
    s.color = {0, 0, 255, 255};
    r().drawText("Tap", s, box);
    s.color.a = 60;
    r().drawText("Tap", s, box);
    // The first outlined draw adds one rendering to the earlier one. The second changes only the
    // alpha and reuses it.
    EXPECT_EQ(r().textRenders(), 2);
}

TEST_F(Text, TurnsCounterClockwiseAboutTheBoxCentre) {
    eng::TextStyle s = style(30);
    const RectF box{100, 70, 200, 100};
    Snapshot::Box flat = ink("Level 12", s, box);
    Snapshot::Box up = ink("Level 12", s, box, 90);
    // The text must be much wider than high, or swapping width and height would prove little.
    EXPECT_GT(flat.width(), 2 * flat.height());
    EXPECT_NEAR(up.height(), flat.width(), 2);
    EXPECT_NEAR(up.width(), flat.height(), 2);
    // The box covers columns 100 to 299 and rows 70 to 169, so its centre is at 199.5, 119.5. The
    // ink is not exactly centred in its line, hence the 4 pixels.
    EXPECT_NEAR((up.x0 + up.x1) / 2.0, 199.5, 4);
    EXPECT_NEAR((up.y0 + up.y1) / 2.0, 119.5, 4);
    // Turned counter-clockwise, the corner of an "L" goes from bottom left to bottom right.
    r().begin(kBlack);
    r().drawText("L", s, {0, 0, 400, 240}, 90);
    Snapshot shot = snapshot();
    Snapshot::Box l = shot.bounds(kBlack);
    // After the turn the stem runs left from the corner and the foot runs up, which leaves the top
    // left empty. A clockwise turn would put the corner there instead.
    EXPECT_FALSE(shot.at(l.x1 - 2, l.y1 - 2) == kBlack);
    EXPECT_TRUE(shot.at(l.x0 + 2, l.y0 + 2) == kBlack);
}

TEST_F(Text, CacheStaysWithinItsCount) {
    eng::SdlRendererLimits limits;
    // Far fewer than the 30 different strings drawn below, so old textures have to make room again
    // and again.
    limits.textTextures = 8;
    eng::HeadlessPlatform small(200, 100, eng::kSystemFontDir, limits);
    for (int i = 0; i < 30; ++i) {
        small.renderer().begin(kBlack);
        small.renderer().drawText("Score " + std::to_string(i), style(), {0, 0, 200, 100});
        small.renderer().end();
        EXPECT_LE(small.sdlRenderer().textTextureCount(), 8u);
    }
    // Each string is new, so each costs exactly one rendering, and dropping old ones adds none.
    EXPECT_EQ(small.sdlRenderer().textRenders(), 30);
}

TEST(TextWithoutFonts, DrawsNothingAndSaysSoOncePerFace) {
    std::vector<std::string> logs;
    // The sink writes into logs by reference, so the previous sink has to be put back before logs
    // goes out of scope.
    eng::LogSink previous = eng::setLogSink([&](const std::string& l) { logs.push_back(l); });
    {
        eng::HeadlessPlatform p(100, 60, "/nonexistent/fonts");
        eng::TextStyle s;
        // One string repeats and the other changes each frame, so the failed face itself has to be
        // remembered: noting it per string would log several times.
        for (int i = 0; i < 3; ++i) {
            p.renderer().begin({0, 0, 0, 255});
            p.renderer().drawText("Play", s, {0, 0, 100, 60});
            p.renderer().drawText("Play " + std::to_string(i), s, {0, 0, 100, 60});
            p.renderer().end();
        }
        EXPECT_EQ(p.renderer().measureText("Play", s, 100).x, 0);
        EXPECT_EQ(p.sdlRenderer().readPixel(50, 30), (Color{0, 0, 0, 255}));
    }
    // The platform is already destroyed here, so anything it logged while closing down is counted
    // as well.
    eng::setLogSink(previous);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("/nonexistent/fonts/DejaVuSans-Bold.ttf"), std::string::npos);
}

}  // namespace
}  // namespace qztest
