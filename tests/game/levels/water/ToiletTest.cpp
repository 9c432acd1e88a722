/*
 * Opens the toilet level with a chosen random seed and follows its four swimmers and its flush
 * handle. Toilet wraps the driver and looks up swimmers, bodies and handle by name; the tests let
 * time pass and read targets, velocities and the static inButton and inStatus, which outlive a
 * single screen. A flush sets inButton to 1, the swimmers finish their current leg and then make
 * for the drain, and the win comes six seconds after the press. The closing tests patch the
 * screen's data and expect the load to be refused with exactly one error.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"
#include "game/levels/water/Object28.h"
#include "game/levels/water/Object28Touch.h"
#include "support/PhysicsRun.h"

using namespace physics_levels;

namespace {

constexpr int kPlay = ControlGames::GAMES_PLAY;
constexpr int kWin = ControlGames::GAMES_WIN;
constexpr int kSwimmers = 4;

struct Toilet {
    Driver d;
    explicit Toilet(uint64_t seed = 1, std::vector<Patch> patches = {}) : d(seeded(seed)) {
        // A constructor cannot use GoogleTest's ASSERT macros, which return from the function, so
        // a failed load is recorded here and the test runs on.
        if (!openScreen(d, "GamesScene28", patches)) ADD_FAILURE() << d.loadErrorText();
    }
    // Static because it runs in the initialiser list, before `d` exists. A fixed seed lets a
    // failing run be repeated.
    static DriverOptions seeded(uint64_t seed) {
        DriverOptions o = options();
        o.seed = seed;
        return o;
    }
    Object28& swimmer(int i) { return *d.get<Object28>("swimmer" + std::to_string(i)); }
    eng::Vec2 velocity(int i) {
        return d.get<eng::RigidBody>("swimmer" + std::to_string(i))->getVelocity();
    }
    Object28Touch& handle() { return *d.get<Object28Touch>("handle"); }
    // A failed ASSERT returns from this helper only; the calling test carries on, marked as
    // failed.
    void flush() { ASSERT_TRUE(d.tapObject("handle")); }
};

// Exact comparison of x and y: a target counts as the drain only when it equals the drain's own
// position. Depth is ignored.
bool isDrain(Toilet& t, eng::Vec3 p) {
    eng::Vec3 drain = t.d.find("drain")->worldPosition();
    return p.x == drain.x && p.y == drain.y;
}

// The water as the toilet's sprite draws it (an ellipse 480 x 184 about (280, 322) of its
// 560 x 588 view from y 84), wherever the screen puts and sizes the toilet; a toy is in it when
// its whole body is.
bool inTheWater(Toilet& t, const eng::GameObject& toy) {
    eng::GameObject* toilet = t.d.find("toilet");
    eng::Vec2 size = toilet->get<eng::Image>()->size;
    eng::Vec3 at = toilet->worldPosition();
    // The view's middle is y 84 + 294 = 378 and the water's is 322, so the water lies 56 of 588
    // above the sprite's centre. Picture y grows downwards and world y upwards, hence the plus. In
    // x, 280 is already the middle of 560.
    float centreX = at.x, centreY = at.y + size.y * (84.0f + 294.0f - 322.0f) / 588.0f;
    // Half of 480 and of 184, scaled to the sprite's size: a toilet 5.6 units wide has water
    // reaching 2.4 to each side.
    float halfWidth = size.x * 240.0f / 560.0f, halfHeight = size.y * 92.0f / 588.0f;
    constexpr float kSlack = 0.05f;  // what Box2D lets a body sink into a wall
    auto* circle = toy.get<eng::CircleCollider>();
    // The collider's radius is in the toy's own units, so it needs the toy's scale. One axis is
    // enough, as the swimmers are scaled evenly.
    float r = circle->radius * toy.scale().x;
    eng::Vec3 c = toy.worldPosition();
    // Tests 16 points around the rim, 22.5 degrees apart. Dividing by the half axes turns the
    // ellipse into a unit circle, so a point is outside when its squared distance is over 1.
    for (int k = 0; k < 16; ++k) {
        float a = float(k) * 3.14159265f / 8;
        float dx = (c.x + r * std::cos(a) - centreX) / (halfWidth + kSlack);
        float dy = (c.y + r * std::sin(a) - centreY) / (halfHeight + kSlack);
        if (dx * dx + dy * dy > 1) return false;
    }
    return true;
}

// ---- swimmers ------------------------------------------------------------------------------

TEST(Swimmers, DrawTheirSpeedAndSizeAndAreShapedToIt) {
    // The lows start above and the highs below any value the checks accept, so real readings
    // replace them.
    float slow = 9, fast = 0, small = 9, big = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Toilet t(seed);
        for (int i = 0; i < kSwimmers; ++i) {
            Object28& s = t.swimmer(i);
            float scale = s.object().scale().x;
            slow = std::min(slow, s.speed());
            fast = std::max(fast, s.speed());
            small = std::min(small, scale);
            big = std::max(big, scale);
            EXPECT_FLOAT_EQ(s.object().scale().y, scale);
            auto* circle = s.object().get<eng::CircleCollider>();
            // Box2D shapes carry no scale of their own, so the scaled radius has to be built into
            // the fixture.
            EXPECT_NEAR(circle->fixture()->GetShape()->m_radius, circle->radius * scale, 1e-4)
                << "the body is as big as the drawing";
            // Read before any frame has run, so no collision can have changed the speed yet.
            EXPECT_NEAR(std::hypot(t.velocity(i).x, t.velocity(i).y), s.speed(), 1e-4);
        }
    }
    EXPECT_GE(slow, 0.8f);
    EXPECT_LE(fast, 1.8f);
    EXPECT_GE(small, 1.0f);
    EXPECT_LE(big, 2.0f);
    // The bounds above would pass even if every toy drew the same number. These three want draws
    // near both ends of the speed range and sizes well apart, over 48 swimmers.
    EXPECT_LT(slow, 1.0f) << "the range is used";
    EXPECT_GT(fast, 1.6f);
    EXPECT_GT(big - small, 0.6f);
}

TEST(Swimmers, HeadOnlyForWholePointsOfTheBowlAndReachEveryOne) {
    std::set<std::pair<float, float>> seen;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Toilet t(seed);
        for (int f = 0; f < 60 * 20; ++f) {
            for (int i = 0; i < kSwimmers; ++i) {
                // Read before the frame is stepped, so the first target drawn on opening is
                // included.
                eng::Vec3 p = t.swimmer(i).target();
                ASSERT_EQ(p.x, std::round(p.x));
                ASSERT_EQ(p.y, std::round(p.y));
                ASSERT_GE(p.x, -2);
                ASSERT_LE(p.x, 1);
                ASSERT_GE(p.y, 0);
                ASSERT_LE(p.y, 1);
                seen.insert({p.x, p.y});
            }
            t.d.frames(1);
        }
    }
    // Four values of x times two of y make eight. The assertions in the loop keep other points
    // out, so a full count means each one was reached.
    EXPECT_EQ(seen.size(), 8u) << "x -2 to 1 and y 0 to 1, both ends included";
}

TEST(Swimmers, AZeroLegStandsStill) {
    // A swimmer set down on a whole point of the bowl draws that very point now and then.
    bool found = false;
    for (uint64_t seed = 1; seed <= 60 && !found; ++seed) {
        // Moves the swimmer onto (0, 1), then tries seeds until its first target is that same
        // point; other seeds are skipped.
        Toilet t(seed, {{"swimmer0", "", "position", {0, 1}}});
        eng::Vec3 p = t.swimmer(0).target();
        if (p.x != 0 || p.y != 1) continue;
        found = true;
        // Normalising a leg of zero length would divide zero by zero. The velocity must be exactly
        // 0, and the frames below show that no NaN has spread into the position.
        eng::Vec2 v = t.velocity(0);
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
        t.d.frames(3);
        eng::Vec3 at = t.swimmer(0).object().worldPosition();
        EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
        EXPECT_FALSE(std::isnan(t.velocity(0).x));
    }
    EXPECT_TRUE(found) << "no seed drew the point the swimmer stood on";
}

TEST(Swimmers, AfterTheHotWaterLevelTheyWanderUntilTheFlushThenMakeForTheDrain) {
    Toilet t;
    // Opened in the same driver so that the static inButton really carries over from one level to
    // the next.
    ASSERT_TRUE(openScreen(t.d, "GamesScene27"));
    ASSERT_TRUE(t.d.tapObject("hotTap"));
    ASSERT_EQ(ControlGames::inButton, 1) << "the hot-water level leaves it set";
    ASSERT_TRUE(openScreen(t.d, "GamesScene28"));
    EXPECT_EQ(ControlGames::inButton, 0);
    // A leftover inButton would show in these eight seconds as toys making for the drain
    // unflushed.
    for (int f = 0; f < 60 * 8; ++f) {
        t.d.frames(1);
        for (int i = 0; i < kSwimmers; ++i) ASSERT_FALSE(isDrain(t, t.swimmer(i).target()));
    }
    t.flush();
    for (int i = 0; i < kSwimmers; ++i)
        EXPECT_FALSE(isDrain(t, t.swimmer(i).target())) << "the leg under way is finished first";
    std::vector<bool> flushed(kSwimmers, false);
    // Five seconds end before the win at six, so the whole check runs during play.
    for (int f = 0; f < 60 * 5; ++f) {
        t.d.frames(1);
        for (int i = 0; i < kSwimmers; ++i) {
            bool drain = isDrain(t, t.swimmer(i).target());
            EXPECT_FALSE(flushed[size_t(i)] && !drain) << "once flushed, always the drain";
            // Latches once the drain has been the target; the line above then fails if that
            // swimmer ever turns elsewhere.
            flushed[size_t(i)] = flushed[size_t(i)] || drain;
        }
    }
    for (int i = 0; i < kSwimmers; ++i) EXPECT_TRUE(flushed[size_t(i)]) << i;
}

// A screen that names no drain keeps the flush of old: every toy makes for (6, 8) and stays.
TEST(Swimmers, WithoutADrainTheFlushMakesForTheTopRight) {
    std::vector<Patch> noDrain;
    for (int i = 0; i < kSwimmers; ++i)
        noDrain.push_back({"swimmer" + std::to_string(i), "Object28", "mDrain", nullptr});
    Toilet t(1, noDrain);
    t.flush();
    // Long enough for the leg under way to end and the new target to be taken, yet short of the
    // win.
    t.d.seconds(5);
    for (int i = 0; i < kSwimmers; ++i) {
        SCOPED_TRACE("swimmer " + std::to_string(i));
        EXPECT_EQ(t.swimmer(i).target().x, 6);
        EXPECT_EQ(t.swimmer(i).target().y, 8);
        EXPECT_FALSE(t.swimmer(i).sinking());
        EXPECT_TRUE(t.swimmer(i).object().activeSelf());
    }
}

// Sampled as a player sees them, with three seeds: before the flush every toy swims in the
// water however they knock each other about; after it each one stays in the water until it
// whirls down the drain, and by the time the end panel shows all of them have gone.
TEST(Swimmers, StayInTheWaterAndGoDownTheDrain) {
    for (uint64_t seed : {7u, 1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Toilet t(seed);
        auto check = [&](const char* when) {
            for (int i = 0; i < kSwimmers; ++i) {
                eng::GameObject& toy = t.swimmer(i).object();
                if (!toy.activeSelf()) continue;  // gone down the drain
                EXPECT_TRUE(inTheWater(t, toy))
                    << "swimmer " << i << " " << when << " at " << toy.worldPosition().x << ", "
                    << toy.worldPosition().y;
            }
        };
        for (int sample = 0; sample < 16; ++sample) {
            t.d.seconds(1);
            check("before the flush");
        }
        t.flush();
        for (int sample = 0; sample < 16; ++sample) {
            t.d.seconds(0.5);
            check("after the flush");
        }
        // Takes off the 8 s already sampled (16 times 0.5). With six seconds to the win, 6 + 2.5 -
        // 8 leaves 0.5 s.
        t.d.seconds(Object28Touch::kSecondsToWin + 2.5 - 8);  // the end panel's moment
        for (int i = 0; i < kSwimmers; ++i) {
            EXPECT_FALSE(t.swimmer(i).object().activeSelf()) << "swimmer " << i << " still swims";
            // An inactive toy keeps its last position, which shows where it vanished.
            eng::Vec3 at = t.swimmer(i).object().worldPosition();
            EXPECT_NEAR(at.x, t.swimmer(i).flushPoint().x, 1e-3) << "it went down the drain";
            EXPECT_NEAR(at.y, t.swimmer(i).flushPoint().y, 1e-3);
        }
    }
}

class SwimmersOutsidePlay : public ::testing::TestWithParam<int> {};

TEST_P(SwimmersOutsidePlay, PickNoNewPointAndKeepTheirVelocity) {
    Toilet t;
    t.d.frames(2);
    ControlGames::inStatus = GetParam();
    std::vector<eng::Vec3> targets;
    std::vector<eng::Vec2> speeds;
    for (int i = 0; i < kSwimmers; ++i) {
        targets.push_back(t.swimmer(i).target());
        speeds.push_back(t.velocity(i));
    }
    // Within a second few reach the bowl's edge; over six every one has.
    t.d.seconds(1);
    // Each comparison adds 1 when both velocity components are unchanged, so this counts the toys
    // that nothing has bumped.
    int kept = 0;
    for (int i = 0; i < kSwimmers; ++i)
        kept += std::abs(t.velocity(i).x - speeds[size_t(i)].x) < 1e-4f &&
                std::abs(t.velocity(i).y - speeds[size_t(i)].y) < 1e-4f;
    EXPECT_GE(kept, 1) << "bodies keep their velocity unless they bump into each other or the bowl";
    // After six seconds in all, toys in play would have finished legs and drawn new points; here
    // the targets must equal the recorded ones exactly.
    t.d.seconds(5);
    for (int i = 0; i < kSwimmers; ++i) {
        EXPECT_EQ(t.swimmer(i).target().x, targets[size_t(i)].x) << i;
        EXPECT_EQ(t.swimmer(i).target().y, targets[size_t(i)].y) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, SwimmersOutsidePlay,
                         ::testing::Values(ControlGames::GAMES_PAUSE, kWin),
                         [](const auto& info) { return "Status" + std::to_string(info.param); });

// ---- flush handle --------------------------------------------------------------------------

TEST(Handle, FlushesOnceAndWinsSixSecondsAfterTheFirstPress) {
    Toilet t;
    // Marks a place in the record of sounds, so that only what plays later is compared.
    size_t mark = soundMark(t.d);
    t.flush();
    EXPECT_EQ(playedSince(t.d, mark), std::vector<std::string>{"water_flush"});
    EXPECT_FLOAT_EQ(t.d.find("handle")->rotation(), -15);
    EXPECT_EQ(ControlGames::inButton, 1);
    EXPECT_TRUE(t.d.find("flushJet")->activeInHierarchy());
    // The second press comes at 2 s. Had it restarted the countdown, the win would come at 8 s and
    // the check at 6.1 s would fail.
    t.d.seconds(2);
    mark = soundMark(t.d);
    t.flush();
    EXPECT_TRUE(playedSince(t.d, mark).empty()) << "a second press is silent";
    t.d.seconds(3.8);  // 5.8 s after the first press
    EXPECT_EQ(ControlGames::inStatus, kPlay);
    t.d.seconds(0.3);
    EXPECT_EQ(ControlGames::inStatus, kWin);
    // Runs on to 9.1 s, past the 8 s at which a second countdown would end, so a doubled win would
    // be heard as a second "pass".
    t.d.seconds(3);
    EXPECT_EQ(countPlayed(t.d, mark, "pass"), 1);
}

TEST(Handle, OutsidePlayAPressDoesNothing) {
    Toilet t;
    ControlGames::inStatus = ControlGames::GAMES_LOSE;
    size_t mark = soundMark(t.d);
    t.flush();
    // Longer than the six-second countdown, so a win wrongly started would have sounded by now.
    t.d.seconds(7);
    EXPECT_TRUE(playedSince(t.d, mark).empty());
    EXPECT_FALSE(t.handle().flushed());
    EXPECT_EQ(ControlGames::inButton, 0);
    EXPECT_FALSE(t.d.find("flushJet")->activeInHierarchy());
}

TEST(Handle, TheHintPanelOpenedAtThreeSecondsDelaysTheWinToAHundredAndFiftyRealSeconds) {
    Toilet t;
    t.flush();
    t.d.seconds(3);
    ASSERT_TRUE(t.d.tapObject("buttonHint"));
    ASSERT_EQ(ControlGames::inStatus, ControlGames::GAMES_PAUSE);
    // Three of the six seconds are left, and under the panel they last 150 real seconds, a
    // fiftieth of the normal pace. 145 s falls just short and 153 s is past it.
    t.d.seconds(145);
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_PAUSE);
    t.d.seconds(8);
    EXPECT_EQ(ControlGames::inStatus, kWin);
    t.d.frames(2);
    EXPECT_EQ(t.d.shown("mPanelSupport"), nullptr) << "the win closes the panel";
}

TEST(Handle, AReplayDuringTheCountdownLeavesNoWin) {
    Toilet t;
    t.flush();
    t.d.seconds(3);
    ASSERT_TRUE(t.d.tapObject("buttonReplay"));
    // Nine seconds after the flush, well past the first countdown's end, the reopened level must
    // still be in play.
    t.d.seconds(6);
    EXPECT_EQ(t.d.scene(), "GamesScene28");
    EXPECT_EQ(ControlGames::inStatus, kPlay);
    EXPECT_EQ(ControlGames::inButton, 0);
}

// ---- refusals ------------------------------------------------------------------------------

TEST(Toilet, WithoutGamesScene8TheScreenIsRefusedOnce) {
    // Uses a bare driver, because Toilet would report the expected refusal as a failure.
    Driver d(options());
    // Replaces the scene object's components with GameScene1 alone, which takes away the
    // GamesScene8 that the swimmer's inButton refers to.
    EXPECT_FALSE(openScreen(
        d, "GamesScene28",
        {{"GamesScene28", "", "components", nlohmann::json::array({{{"type", "GameScene1"}}})}}));
    EXPECT_TRUE(d.loadErrorAt("swimmer0", "inButton", "GamesScene8")) << d.loadErrorText();
    EXPECT_EQ(d.engine().loadErrors().size(), 1u) << d.loadErrorText();
}

TEST(Toilet, ASwimmerWithoutABodyIsRefused) {
    Driver d(options());
    // Keeps the image, collider and Object28 and leaves out only the RigidBody, so the single
    // error can have no other cause.
    nlohmann::json parts =
        nlohmann::json::array({{{"type", "Image"}, {"sprite", "Lv1/28_4"}, {"size", {0.9, 0.79}}},
                               {{"type", "CircleCollider"}, {"radius", 0.38}},
                               {{"type", "Object28"}}});
    EXPECT_FALSE(openScreen(d, "GamesScene28", {{"swimmer2", "", "components", parts}}));
    EXPECT_TRUE(d.loadErrorAt("swimmer2", "mRigid", "RigidBody")) << d.loadErrorText();
    EXPECT_EQ(d.engine().loadErrors().size(), 1u) << d.loadErrorText();
}

}  // namespace
