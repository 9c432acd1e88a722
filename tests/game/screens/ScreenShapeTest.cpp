#include <string>
#include <vector>

#include "RoadFixture.h"
#include "engine/physics/Collider.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenQuad.h"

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
// same puzzle at the same size in the same place. Only the header moves, up to the new top edge,
// so the rows under it at 16:9 are left out.
TEST(ScreenShapes, ATallerScreenShowsTheWideFieldUnchangedInItsMiddle) {
    constexpr int kHeader = 96, kWideHeight = 720, kTallHeight = 960;
    constexpr int kBand = (kTallHeight - kWideHeight) / 2;
    for (int level : {1, 5, 12, 23, 33}) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<eng::Color> a = levelRows(level, kWideHeight, kHeader, kWideHeight - kHeader);
        std::vector<eng::Color> b =
            levelRows(level, kTallHeight, kBand + kHeader, kWideHeight - kHeader);
        ASSERT_EQ(a.size(), b.size());
        size_t differing = 0, first = a.size();
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) {
                ++differing;
                first = std::min(first, i);
            }
        EXPECT_EQ(differing, 0u) << "first at row " << kHeader + int(first / 1280) << ", column "
                                 << first % 1280;
    }
}

// From level 2 on a banner covers the bottom strip of the screen, 100 reference pixels high on
// every shape; what a player presses, and the level's character, stay clear of it.
TEST(ScreenShapes, NothingToPressLiesUnderTheBannerStrip) {
    constexpr float kStrip = 100;
    const std::vector<std::pair<int, int>> sizes = {
        {1280, 720}, {1280, 960}, {2340, 1080}, {2560, 1080}};
    for (auto [w, h] : sizes)
        for (int level : {2, 5, 10, 11, 12, 13, 22, 23, 24, 28, 33, 35, 36, 37, 45}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", level " +
                         std::to_string(level));
            DriverOptions o = quiet();
            o.width = w;
            o.height = h;
            Road road(o);
            road.openLevel(level);
            road.d.frames(2);
            const eng::View& v = road.d.engine().view();
            float stripTop = h - kStrip * v.canvasScale();
            int checked = 0;
            for (eng::GameObject* obj : road.d.engine().objects()) {
                const std::string& root = obj->root()->name();
                if (!obj->alive() || !obj->activeInHierarchy() || root == "LevelFrame" ||
                    root == "AdBanner")
                    continue;
                if (!obj->get<eng::Button>() && !obj->get<eng::BoxCollider>() &&
                    obj->name() != "LevelPlayer")
                    continue;
                ++checked;
                eng::RectF r = eng::screenQuad(*obj, eng::objectRectSize(*obj), v).rect;
                EXPECT_LE(r.y + r.h, stripTop + 0.5f) << obj->name() << " reaches under the strip";
            }
            EXPECT_GT(checked, 0) << "nothing on the screen to press";
        }
}

}  // namespace
