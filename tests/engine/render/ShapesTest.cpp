#include <array>
#include <cmath>
#include <cstdio>

#include "RenderFixture.h"

namespace qztest {
namespace {

class Shapes : public RenderTest {};

TEST_F(Shapes, FillRectBlendsByAlpha) {
    r().begin(kBlack);
    r().fillRect({10, 10, 40, 40}, {255, 0, 0, 255});
    r().fillRect({30, 30, 40, 40}, {0, 0, 255, 128});
    EXPECT_TRUE(near(r().readPixel(20, 20), Color{255, 0, 0, 255}));
    EXPECT_TRUE(near(r().readPixel(40, 40), Color{127, 0, 128, 255}));
    EXPECT_TRUE(near(r().readPixel(60, 60), Color{0, 0, 128, 255}));
    EXPECT_TRUE(near(r().readPixel(80, 80), kBlack));
}

// A frame around {20, 20, 100, 80} with corners of radius 20, 6 pixels thick.
TEST_F(Shapes, RoundFrameFollowsItsCornersAndLeavesTheMiddle) {
    r().begin(kBlack);
    r().strokeRoundRect({20, 20, 100, 80}, 20, 6, {255, 255, 255, 255});
    Snapshot shot = snapshot();
    auto white = [&](int x, int y) { return shot.at(x, y).r >= 240; };
    auto black = [&](int x, int y) { return shot.at(x, y).r <= 15; };
    EXPECT_TRUE(white(70, 22));   // top side
    EXPECT_TRUE(white(117, 60));  // right side
    EXPECT_TRUE(white(70, 97));   // bottom side
    EXPECT_TRUE(white(22, 60));   // left side
    EXPECT_TRUE(black(70, 60));   // middle
    EXPECT_TRUE(black(70, 27));   // just inside the top side
    for (auto [cx, cy, dx, dy] : {std::array{40, 40, -1, -1}, std::array{100, 40, 1, -1},
                                  std::array{100, 80, 1, 1}, std::array{40, 80, -1, 1}}) {
        SCOPED_TRACE(std::to_string(cx) + "," + std::to_string(cy));
        float d = 17 / std::sqrt(2.0f);  // the middle of the band, half way round the corner
        EXPECT_TRUE(white(int(std::lround(cx + dx * d)), int(std::lround(cy + dy * d))));
        EXPECT_TRUE(black(cx + dx * 19, cy + dy * 19));  // the cut-off corner of the rectangle
        EXPECT_TRUE(black(cx + dx * 5, cy + dy * 5));    // inside the curve
    }
    // The edges fade over a pixel centred on the rectangle's edge; SDL's software renderer
    // places that pixel half a pixel up and left.
    Snapshot::Box b = shot.bounds(kBlack);
    EXPECT_NEAR(b.x0, 20, 1);
    EXPECT_NEAR(b.y0, 20, 1);
    EXPECT_NEAR(b.x1, 119, 1);
    EXPECT_NEAR(b.y1, 99, 1);
}

TEST_F(Shapes, RoundFrameEdgesAreSoftened) {
    r().begin(kBlack);
    r().strokeRoundRect({20, 20, 100, 80}, 30, 4, {255, 255, 255, 255});
    Snapshot shot = snapshot();
    int partial = 0;
    for (int y = 20; y < 50; ++y)
        for (int x = 20; x < 50; ++x) partial += shot.at(x, y).r > 20 && shot.at(x, y).r < 235;
    EXPECT_GT(partial, 20);
}

struct ThickCase {
    const char* name;
    float thickness;
    bool middleFilled;
};

TEST_F(Shapes, RoundFrameThickOrThin) {
    const ThickCase cases[] = {
        {"thicker than half fills", 30, true},
        {"thin", 1, false},
        {"hairline", 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r().begin(kBlack);
        r().strokeRoundRect({20, 20, 40, 40}, 10, c.thickness, {255, 255, 255, 255});
        Snapshot shot = snapshot();
        EXPECT_EQ(shot.at(40, 40).r > 200, c.middleFilled);
        EXPECT_GT(shot.at(40, 20).r, 60);  // the top side always shows
        EXPECT_TRUE(shot.at(40, 62) == kBlack);
        r().end();
    }
}

TEST_F(Shapes, SavedPngHoldsTheFrame) {
    r().begin({10, 20, 30, 255});
    r().fillRect({0, 0, 80, 60}, {200, 100, 50, 255});
    std::string file = ::testing::TempDir() + "shapes_test.png";
    ASSERT_TRUE(r().savePng(file));
    // Load it back by drawing it as a sprite onto a fresh target of the same size.
    eng::Sprite png;
    {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) png.data.append(buf, n);
        std::fclose(f);
        std::remove(file.c_str());
    }
    png.svg = false;
    png.path = "shot";
    eng::HeadlessPlatform other(160, 120);
    other.renderer().begin(kBlack);
    other.renderer().drawSprite(png, {0, 0, 160, 120}, 0, {255, 255, 255, 255});
    EXPECT_EQ(other.sdlRenderer().readPixel(40, 30), (Color{200, 100, 50, 255}));
    EXPECT_EQ(other.sdlRenderer().readPixel(120, 90), (Color{10, 20, 30, 255}));
}

TEST_F(Shapes, SavingWhereNoFileCanBeMadeFails) {
    r().begin(kBlack);
    EXPECT_FALSE(r().savePng("/nonexistent/dir/shot.png"));
    EXPECT_EQ(logsContaining("/nonexistent/dir/shot.png"), 1);
}

}  // namespace
}  // namespace qztest
