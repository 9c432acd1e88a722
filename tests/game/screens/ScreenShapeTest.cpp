#include <cmath>
#include <string>
#include <vector>

#include "RoadFixture.h"
#include "engine/physics/Collider.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenQuad.h"
#include "game/core/ControlConstant.h"
#include "game/levels/common/ObjectBG.h"

namespace {

// The rows [from, from + count) of a level's screen, half a second after it opened on a
// 1280 x `height` screen. One game runs at a time, as the game's stores are shared.
std::vector<eng::Color> levelRows(int level, int height, int from, int count) {
    DriverOptions o = roadOptions();
    o.height = height;
    Road road(o);
    road.openLevel(level);
    road.d.frames(30);
    road.d.engine().render();
    eng::SdlRenderer& r = road.d.platform().sdlRenderer();
    std::vector<eng::Color> out;
    out.reserve(size_t(count * r.width()));
    for (int y = from; y < from + count; ++y)
        for (int x = 0; x < r.width(); ++x) out.push_back(r.readPixel(x, y));
    return out;
}

// A 4:3 screen adds a band above and below the 16:9 field and changes nothing in between: the
// same puzzle at the same size in the same place. Only the header and the goal line under it
// move, up to the new top edge, so the rows they cover at 16:9 are left out.
TEST(ScreenShapes, ATallerScreenShowsTheWideFieldUnchangedInItsMiddle) {
    constexpr int kTopBars = 152, kWideHeight = 720, kTallHeight = 960;
    constexpr int kBand = (kTallHeight - kWideHeight) / 2;
    for (int level : {1, 5, 12, 23, 33}) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<eng::Color> a = levelRows(level, kWideHeight, kTopBars, kWideHeight - kTopBars);
        std::vector<eng::Color> b =
            levelRows(level, kTallHeight, kBand + kTopBars, kWideHeight - kTopBars);
        ASSERT_EQ(a.size(), b.size());
        size_t differing = 0, first = a.size();
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) {
                ++differing;
                first = std::min(first, i);
            }
        EXPECT_EQ(differing, 0u) << "first at row " << kTopBars + int(first / 1280) << ", column "
                                 << first % 1280;
    }
}

// Where an object's rectangle lands on the screen, turned as it is drawn.
eng::RectF boundsOnScreen(const eng::GameObject& obj, const eng::View& v) {
    eng::ScreenQuad q = eng::screenQuad(obj, eng::objectRectSize(obj), v);
    float a = q.angle * 3.14159265f / 180, c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    float w = q.rect.w * c + q.rect.h * s, h = q.rect.w * s + q.rect.h * c;
    return {q.rect.x + (q.rect.w - w) / 2, q.rect.y + (q.rect.h - h) / 2, w, h};
}

bool overlap(const eng::RectF& a, const eng::RectF& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f &&
           b.y < a.y + a.h - 0.5f;
}

struct ScreenSize {
    int width, height;
};

// From level 2 on a banner covers the bottom strip of the screen, 100 reference pixels high on
// every shape, and the goal line sits under the header. What a player presses or looks at, the
// level's character among it, stands clear of both; a backdrop (a picture as wide as the field)
// may run behind them.
class LevelLayout : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(LevelLayout, EveryPartStandsClearOfTheGoalLineAndTheBannerStrip) {
    constexpr float kStrip = 100;
    const auto [w, h] = GetParam();
    for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        DriverOptions o = quiet();
        o.width = w;
        o.height = h;
        Road road(o);
        road.openLevel(level);
        road.d.frames(2);
        const eng::View& v = road.d.engine().view();
        float stripTop = h - kStrip * v.canvasScale();
        eng::GameObject* goal = road.d.shown("goalLine");
        ASSERT_NE(goal, nullptr) << "no goal line";
        eng::RectF goalRect = boundsOnScreen(*goal, v);
        int checked = 0;
        for (eng::GameObject* obj : road.d.engine().objects()) {
            const std::string& root = obj->root()->name();
            if (!obj->alive() || !obj->activeInHierarchy() || root == "LevelFrame" ||
                root == "AdBanner" || obj->get<ObjectBG>())
                continue;
            bool pressed = obj->get<eng::Button>() || obj->get<eng::Collider>();
            bool seen = obj->get<eng::Image>() || obj->get<eng::Label>();
            bool isCharacter = obj->tag() == ControlConstant::mPlayer;
            if (!pressed && !seen && !isCharacter) continue;
            eng::RectF r = boundsOnScreen(*obj, v);
            bool onScreen = r.x < w && r.x + r.w > 0 && r.y < h && r.y + r.h > 0;
            // Scenery stands on the bottom edge (a floor, the ground, a pole) or fills the
            // width; either may run behind the strip.
            bool scenery = !obj->get<eng::Button>() && !isCharacter &&
                           (r.w >= 0.9f * w || r.y + r.h >= h - 0.5f);
            if (!onScreen || scenery || r.w * r.h < 1) continue;
            ++checked;
            EXPECT_LE(r.y + r.h, stripTop + 0.5f) << obj->name() << " reaches under the strip";
            EXPECT_FALSE(overlap(r, goalRect)) << obj->name() << " lies under the goal line";
        }
        EXPECT_GT(checked, 0) << "nothing on the screen to look at";
        // What moves by itself while the level is played (a patrolling hand, swimming toys)
        // keeps clear of the goal line too.
        for (int sample = 0; sample < 16; ++sample) {
            road.d.frames(15);
            for (eng::GameObject* obj : road.d.engine().objects()) {
                if (!obj->alive() || !obj->activeInHierarchy() ||
                    obj->root()->name() == "LevelFrame" || !obj->get<eng::Collider>())
                    continue;
                EXPECT_FALSE(overlap(boundsOnScreen(*obj, v), goalRect))
                    << obj->name() << " moves under the goal line";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelLayout,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1280, 960},
                                           ScreenSize{2340, 1080}, ScreenSize{2520, 1080}),
                         [](const auto& info) {
                             return "Size" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
