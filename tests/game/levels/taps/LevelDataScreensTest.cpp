/*
 * Opens whole levels by number and checks that their screen data plays out as the puzzle intends.
 * Each test makes a LevelRun, taps objects by name, lets frames or seconds pass and then reads the
 * status, sounds, scene or object positions. Levels or tap orders that share one rule are rows of
 * a parameterised suite, and the rest have a test of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenQuad.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/GamesAnswer.h"
#include "game/levels/drag/ObjectEyes.h"
#include "support/LevelRun.h"

namespace {

// ---- one right object among look-alikes: the first press on it wins ----

struct PunCase {
    // Doubles as the suffix of the generated test's name, so it must be unique within the suite
    // and use only letters, digits and underscores.
    const char* name;
    int level;
    std::vector<const char*> decoys;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it the struct would show as raw bytes.
void PrintTo(const PunCase& c, std::ostream* os) {
    *os << c.name;
}

class PunTarget : public ::testing::TestWithParam<PunCase> {};

TEST_P(PunTarget, WrongOnesWiggleWithoutARestartAndTheTargetWinsAtOnce) {
    const PunCase& c = GetParam();
    LevelRun run(c.level);
    std::string scene = run.d.scene();
    for (const char* decoy : c.decoys) {
        run.d.frames(8);  // past the eyes' first tenth of a second
        run.tap(decoy);
        auto* anim = run.d.get<eng::Animator>(decoy);
        ASSERT_NE(anim, nullptr) << decoy;
        EXPECT_NE(anim->getInteger(ObjectEyes::kTag), 0) << decoy << " plays its wiggle";
        // 40 frames are two thirds of a second, by which time the tag must be back at 0.
        run.d.frames(40);
        EXPECT_EQ(anim->getInteger(ObjectEyes::kTag), 0) << decoy << " settles again";
        EXPECT_EQ(run.status(), ControlGames::GAMES_PLAY) << decoy;
        EXPECT_EQ(run.d.scene(), scene) << decoy << " restarts nothing";
        // The scene name shows a change that has happened; an empty pending scene also rules out
        // one that is queued.
        EXPECT_TRUE(run.d.engine().pendingScene().empty());
    }
    // Clears the decoys' sounds, so that the next reading holds the target's two alone, in order.
    run.newSounds();
    run.tap("btnProcess0");
    EXPECT_TRUE(run.won());
    EXPECT_EQ(run.newSounds(), (std::vector<std::string>{"number", "pass"}));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PunTarget,
    ::testing::Values(PunCase{"NewYorkIsTheApple", 26, {"banana", "orange", "grapes", "pear"}},
                      PunCase{"BatmanHoldsABat", 27, {"umbrella", "guitar", "flower"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- candies: some in view, more under the napkin ----

int candiesOnScreen(Driver& d) {
    // `rfind` from position 0 matches only at the start of the name, so this counts living objects
    // by prefix, whether or not something covers them.
    int n = 0;
    for (auto* o : d.engine().objects())
        if (o->alive() && o->name().rfind("candy", 0) == 0) ++n;
    return n;
}

TEST(Candies, TheCodeIsTheCountOfEveryCandyUnderTheNapkinTooWithLeadingZeros) {
    LevelRun run(43);
    auto& lock = run.puzzle<GamesAnswer>("padlock");
    int code = 0;
    // Joins the digits from the left: 0, 1, 2 would give 0, then 1, then 12. A leading zero leaves
    // no trace in the number, hence the separate check of the first digit.
    for (int digit : lock.arrAnswer) code = code * 10 + digit;
    EXPECT_EQ(code, candiesOnScreen(run.d));
    EXPECT_EQ(lock.arrAnswer[0], 0);
    run.tap("napkin");
    EXPECT_EQ(run.d.find("napkin"), nullptr) << "a touch takes the napkin away";
    EXPECT_EQ(run.newSounds(), std::vector<std::string>{"obj_destroy"});
    EXPECT_EQ(candiesOnScreen(run.d), code) << "the candies stay";
}

// ---- the duck's hair under its hat ----

struct Box {
    float left, right, bottom, top;
};

Box boxOf(Driver& d, const std::string& name) {
    eng::GameObject* o = d.find(name);
    eng::Vec3 p = o->worldPosition();
    eng::Vec2 size = o->get<eng::Image>()->drawSize(), scale = o->worldMatrix().scale();
    eng::Vec2 s{size.x * scale.x, size.y * scale.y};
    return {p.x - s.x / 2, p.x + s.x / 2, p.y - s.y / 2, p.y + s.y / 2};
}

TEST(DucksHair, TheHatHidesTheHairUntilATouchLiftsItForAboutASecond) {
    LevelRun run(6);
    Box hair = boxOf(run.d, "hair"), hat = boxOf(run.d, "ObjectHat");
    EXPECT_LE(hat.left, hair.left);
    EXPECT_GE(hat.right, hair.right);
    EXPECT_LE(hat.bottom, hair.bottom + 0.4f) << "the brim sits on the head";
    EXPECT_GE(hat.top, hair.top);
    float rest = run.d.find("ObjectHat")->worldPosition().y;
    run.d.frames(8);
    run.tap("ObjectHat");
    float highest = rest;
    int framesAway = 0;
    const eng::View& view = run.d.engine().view();
    // The goal line's rectangle is taken once, while the hat's is measured anew on each frame
    // because it moves.
    eng::RectF goal =
        eng::screenQuad(*run.d.find("goalLine"), run.d.find("goalLine")->size(), view).rect;
    bool underGoal = false;
    // Two seconds cover the lift and the return, so the last check can demand the exact resting
    // height.
    for (int f = 0; f < 120; ++f) {
        run.d.frames(1);
        eng::GameObject& hatObject = *run.d.find("ObjectHat");
        float y = hatObject.worldPosition().y;
        highest = std::max(highest, y);
        if (y > rest) ++framesAway;
        // Two rectangles overlap when each begins before the other ends on both axes; edges that
        // merely touch do not count. One overlapping frame is enough to keep `underGoal` set.
        eng::RectF r = eng::screenQuad(hatObject, eng::objectRectSize(hatObject), view).rect;
        underGoal = underGoal || (r.x < goal.x + goal.w && goal.x < r.x + r.w &&
                                  r.y < goal.y + goal.h && goal.y < r.y + r.h);
    }
    EXPECT_FALSE(underGoal) << "the lifted hat goes under the goal line";
    // The lift must exceed the distance from the hat's bottom to the hair's top. With those at 1
    // and 2.5, a lift of more than 1.5 puts the whole hat above the hair.
    EXPECT_GT(highest - rest, hair.top - hat.bottom) << "lifted clear of the hair";
    // The header is 96 of the 720 reference pixels that the field's 10 units fill.
    constexpr float kHeaderBottom = eng::View::kFieldHalfHeight * (1 - 2 * 96.0f / 720);
    // With a half height of 5 the limit is 5 * (1 - 192 / 720), about 3.67. The left side is the
    // hat's top edge at its highest point.
    EXPECT_LE(hat.top + highest - rest, kHeaderBottom) << "the lifted hat goes under the header";
    // The tolerance accepts roughly 51 to 69 frames above the resting height.
    EXPECT_NEAR(framesAway / 60.0, 1.0, 0.15) << "for about a second";
    EXPECT_FLOAT_EQ(run.d.find("ObjectHat")->worldPosition().y, rest);
}

// ---- two frames, one slid onto the other ----

TEST(StackedFrames, TheLeftFrameSlidesExactlyOntoTheRightOneAndTurnsOpaque) {
    LevelRun run(15);
    eng::Vec3 target = run.d.find("frameRight")->worldPosition();
    eng::Vec3 start = run.d.find("frameLeft")->worldPosition();
    EXPECT_FLOAT_EQ(target.x - start.x, 3);
    EXPECT_EQ(start.y, 0);
    run.tap("frameLeft");
    run.d.seconds(0.7);
    eng::Vec3 now = run.d.find("frameLeft")->worldPosition();
    // Compared to within a few float steps, so the slide has to finish on the target and not just
    // near it.
    EXPECT_FLOAT_EQ(now.x, target.x);
    EXPECT_FLOAT_EQ(now.y, target.y);
    EXPECT_EQ(run.d.get<eng::Image>("frameLeft")->color, (eng::Color{255, 255, 255, 255}));
    EXPECT_GT(run.d.get<eng::Image>("frameLeft")->order, run.d.get<eng::Image>("frameRight")->order)
        << "its open half shows the other frame through it";
}

// ---- the ball on the crates ----

struct CrateCase {
    const char* name;
    // Tapped in this order, half a second apart, which makes the two orders of one pair separate
    // cases.
    std::vector<const char*> taken;
    int status;  // after the ball has settled
};

void PrintTo(const CrateCase& c, std::ostream* os) {
    *os << c.name;
}

class BallOnCrates : public ::testing::TestWithParam<CrateCase> {};

TEST_P(BallOnCrates, TheRightCratesLetItRollInAndTheWrongOneDropsItOut) {
    const CrateCase& c = GetParam();
    LevelRun run(16);
    for (const char* crate : c.taken) {
        run.tap(crate);
        run.d.seconds(0.5);
    }
    run.d.seconds(4);
    EXPECT_EQ(run.status(), c.status);
    // Only the losing case goes on, to check that the retry sign rebuilds the level with the taken
    // crate back in place.
    if (c.status != ControlGames::GAMES_LOSE) return;
    run.tap("retrySign");
    run.d.frames(2);
    EXPECT_EQ(run.status(), ControlGames::GAMES_PLAY) << "the level opened again";
    EXPECT_NE(run.d.find("crateHole"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Crates, BallOnCrates,
    ::testing::Values(
        CrateCase{"LidThenFront", {"crateLid", "crateStop"}, ControlGames::GAMES_WIN},
        CrateCase{"FrontThenLid", {"crateStop", "crateLid"}, ControlGames::GAMES_WIN},
        CrateCase{"FrontOnlyLeavesItOnTheLid", {"crateStop"}, ControlGames::GAMES_PLAY},
        CrateCase{
            "TheSparesChangeNothing", {"crateSpare0", "crateSpare1"}, ControlGames::GAMES_PLAY},
        CrateCase{"TheOneInTheHoleDropsItOut", {"crateHole"}, ControlGames::GAMES_LOSE}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
