/*
 * Tests the scale level: how low each pan hangs for given masses, what a touch on a weight does,
 * and when the level is won. Each weight exists as two objects, one in each pan, with one of them
 * active, so crossing over means switching one off and the other on. The pans then move by the
 * difference between the two sums, and equal sums win. Some tests patch the scene's masses and
 * sides before it opens, while others play the level as it stands or set the weights directly and
 * ask for a weighing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/core/ControlGames.h"
#include "game/levels/dials/Scene41.h"
#include "support/LevelRun.h"

namespace {

using Sounds = std::vector<std::string>;

// Builds the object name for one pan's copy of a weight: "Left" and 2 give "arrLeft2".
std::string weight(const char* side, int i) {
    return std::string("arr") + side + std::to_string(i);
}

float panY(Driver& d, const char* pan) {
    return d.find(pan)->worldPosition().y;
}

// The left copy being active is what tells the side; the right copy is expected to be in the
// opposite state.
bool onLeft(Driver& d, int i) {
    return d.find(weight("Left", i))->activeSelf();
}

// ---- where the pans hang for given masses ----

struct Hang {
    const char* name;
    std::vector<int> masses;
    std::vector<bool> left;  // the side each weight starts on
    float leftY, rightY;
    bool won;
    // The index of a weight to tap on the left pan, so it must be one that starts there.
    int touch = -1;
};

void PrintTo(const Hang& h, std::ostream* os) {
    *os << h.name;
}

std::vector<Patch> arrangement(const Hang& h) {
    std::vector<Patch> p;
    for (int i = 0; i < Scene41::kWeights; ++i)
        for (const char* side : {"Left", "Right"}) {
            // The mass goes on both copies, or the weight would change its mass on crossing over.
            p.push_back({weight(side, i), "Object41", "mMass", h.masses[size_t(i)]});
            // Exactly one copy ends up active. For a weight that starts on the right, the left
            // copy gets false == true, which is false, and the right copy false == false, which is
            // true.
            p.push_back({weight(side, i), "", "active", h.left[size_t(i)] == (side[0] == 'L')});
        }
    return p;
}

class BalanceHang : public ::testing::TestWithParam<Hang> {};

// A weight touched before the pans are looked at (-1: none): a screen whose pans start
// balanced is refused, so equal masses come from a touch.
TEST_P(BalanceHang, PansHangByTheDifferenceAndEqualMassesWin) {
    const Hang& h = GetParam();
    Driver d;
    ASSERT_TRUE(openPatched(d, "GamesScene41", arrangement(h))) << d.loadErrorText();
    if (h.touch >= 0) {
        // Without a touch the pans are checked as they hang on opening. With one, the two frames
        // let the move and its weighing happen first.
        d.tapObject(weight("Left", h.touch));
        d.frames(2);
    }
    EXPECT_NEAR(panY(d, "btnLeft"), h.leftY, 1e-5f);
    EXPECT_NEAR(panY(d, "btnRight"), h.rightY, 1e-5f);
    EXPECT_FLOAT_EQ(d.find("btnLeft")->worldPosition().x, -2.4f);
    EXPECT_FLOAT_EQ(d.find("btnRight")->worldPosition().x, 2.4f);
    EXPECT_EQ(ControlGames::inStatus == ControlGames::GAMES_WIN, h.won);
}

// Each unit of difference moves the pans 0.05 in opposite ways from -4.4. With 5 against 3 the
// left hangs at -4.5 and the right at -4.3; with all 16 on the left they reach -5.2 and -3.6.
// EqualAfterATouch starts at 8 against 2, and moving the last weight, of mass 3, makes it 5
// against 5.
INSTANTIATE_TEST_SUITE_P(
    Masses, BalanceHang,
    ::testing::Values(
        Hang{"FiveLeftThreeRight",
             {2, 3, 1, 1, 1},
             {true, true, false, false, false},
             -4.5f,
             -4.3f,
             false},
        Hang{"Mirrored", {2, 3, 1, 1, 1}, {false, false, true, true, true}, -4.3f, -4.5f, false},
        Hang{"EqualAfterATouch",
             {2, 3, 1, 1, 3},
             {true, true, false, false, true},
             -4.4f,
             -4.4f,
             true,
             4},
        Hang{"AllOnOneSide", {6, 1, 4, 2, 3}, {true, true, true, true, true}, -5.2f, -3.6f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the level as a player finds it ----

TEST(Balance, OpensInPlayUnbalancedWithEveryMassWrittenOnItsWeight) {
    LevelRun run(34);
    auto& scale = run.puzzle<Scene41>("Scene41");
    EXPECT_FALSE(run.won()) << "the start weighing would win the level unplayed";
    // Opening the level already weighs once, so later counts are taken relative to a stored value.
    EXPECT_EQ(scale.weighings(), 1);
    int left = 0, right = 0;
    for (int i = 0; i < Scene41::kWeights; ++i) {
        Object41& l = *scale.arrLeft[size_t(i)];
        EXPECT_EQ(run.d.get<eng::Label>(weight("Left", i) + "Mass")->text, std::to_string(l.mMass));
        EXPECT_EQ(run.d.get<eng::Label>(weight("Right", i) + "Mass")->text,
                  std::to_string(l.mMass));
        (onLeft(run.d, i) ? left : right) += l.mMass;
    }
    // Stops here on equal sums, since the height check below would then only see the balanced
    // position.
    ASSERT_NE(left, right);
    EXPECT_NEAR(panY(run.d, "btnLeft"), -4.4f - 0.05f * float(left - right), 1e-5f);
}

TEST(Balance, ATouchedWeightCrossesToTheOtherPanAndCanBeTouchedThereToComeBack) {
    LevelRun run(34);
    const bool startLeft = onLeft(run.d, 2);
    const char* from = startLeft ? "Left" : "Right";
    const char* to = startLeft ? "Right" : "Left";
    float beamBefore = run.d.find("beam")->worldRotation();
    run.tap(weight(from, 2));
    EXPECT_FALSE(run.d.find(weight(from, 2))->activeSelf());
    EXPECT_TRUE(run.d.find(weight(to, 2))->activeSelf());
    EXPECT_EQ(run.newSounds(), Sounds{"number"});
    EXPECT_NE(run.d.find("beam")->worldRotation(), beamBefore) << "the beam follows the pans";
    run.tap(weight(to, 2));  // where its pan has carried it
    EXPECT_TRUE(run.d.find(weight(from, 2))->activeSelf());
    // Moving the weight there and back restores the beam's angle, so the angle depends on where
    // the weights lie and not on the number of moves.
    EXPECT_NEAR(run.d.find("beam")->worldRotation(), beamBefore, 1e-4f);
}

TEST(Balance, TwoWeightsFlaggedInOneFrameBothMoveWithOneWeighing) {
    LevelRun run(34);
    auto& scale = run.puzzle<Scene41>("Scene41");
    const bool zeroLeft = onLeft(run.d, 0), oneLeft = onLeft(run.d, 1);
    int weighed = scale.weighings();
    (zeroLeft ? scale.arrLeft : scale.arrRight)[0]->isButton = true;
    (oneLeft ? scale.arrLeft : scale.arrRight)[1]->isButton = true;
    run.d.frames(1);
    EXPECT_EQ(onLeft(run.d, 0), !zeroLeft);
    EXPECT_EQ(onLeft(run.d, 1), !oneLeft);
    // Both moves are made before the pans are weighed, so a frame with two flags adds one
    // weighing, although each weight gives its own sound.
    EXPECT_EQ(scale.weighings(), weighed + 1);
    EXPECT_EQ(run.newSounds(), (Sounds{"number", "number"}));
}

TEST(Balance, WeightsAreNeverMovedOutsidePlay) {
    for (int status : {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN}) {
        LevelRun run(34);
        const char* side = onLeft(run.d, 3) ? "Left" : "Right";
        ControlGames::inStatus = status;
        run.tap(weight(side, 3));
        run.d.frames(2);
        // Play is resumed to show that the earlier tap was dropped and not kept: the weight must
        // still be on its side, with no sound made.
        ControlGames::inStatus = ControlGames::GAMES_PLAY;
        run.d.frames(2);
        EXPECT_TRUE(run.d.find(weight(side, 3))->activeSelf()) << status;
        EXPECT_TRUE(run.newSounds().empty()) << status;
    }
}

// Every way the five weights can lie keeps the dishes and weights inside the field, above
// the banner strip and below the header.
TEST(Balance, EveryArrangementStaysClearOfTheBannerAndTheHeader) {
    LevelRun run(34);
    auto& scale = run.puzzle<Scene41>("Scene41");
    ControlGames::inStatus = ControlGames::GAMES_PAUSE;  // weighing every arrangement wins none
    // Each of the five bits places one weight, which gives 32 arrangements. Set 5, binary 00101,
    // puts weights 0 and 2 on the left and the rest on the right.
    for (int set = 0; set < 32; ++set) {
        for (int i = 0; i < Scene41::kWeights; ++i) {
            bool left = set & (1 << i);
            scale.arrLeft[size_t(i)]->object().setActive(left);
            scale.arrRight[size_t(i)]->object().setActive(!left);
        }
        // Switching the copies directly moves no pan, so the weighing has to be asked for before
        // positions are read.
        scale.mLoadWin();
        for (const char* pan : {"btnLeft", "btnRight"})
            for (eng::GameObject* part : run.d.find(pan)->children()) {
                if (!part->activeSelf()) continue;
                eng::Vec3 c = part->worldPosition();
                eng::Vec2 s = part->size();
                // Positions are centres, so half the height is taken off for the lower edge and
                // added for the upper one.
                EXPECT_GT(c.y - s.y / 2, -3.75f) << part->name() << " in arrangement " << set;
                EXPECT_LT(c.y + s.y / 2, 3.67f) << part->name() << " in arrangement " << set;
                EXPECT_LT(std::abs(c.x) + s.x / 2, 8.9f) << part->name();
            }
    }
}

TEST(Balance, EvenedOutByTapsItWinsAfterTheNumberSound) {
    LevelRun run(34);
    auto& scale = run.puzzle<Scene41>("Scene41");
    // 6 and 2 against 1, 4 and 3: the weights to move are those on the wrong side.
    for (int i = 0; i < Scene41::kWeights; ++i) {
        int mass = scale.arrLeft[size_t(i)]->mMass;
        bool wantLeft = mass == 6 || mass == 2;
        // A weight already on its proper side is left alone, because a tap would send it across.
        // The pans end at 8 each.
        if (onLeft(run.d, i) != wantLeft) run.tap(weight(wantLeft ? "Right" : "Left", i));
    }
    EXPECT_TRUE(run.won());
    Sounds heard = run.newSounds();
    ASSERT_GE(heard.size(), 2u);
    // The winning tap first gives its own sound and then the pass sound, so the last two are
    // compared; how many came before depends on the starting sides.
    EXPECT_EQ(heard[heard.size() - 2], "number");
    EXPECT_EQ(heard.back(), "pass");
    EXPECT_NEAR(panY(run.d, "btnLeft"), -4.4f, 1e-5f);
    EXPECT_NEAR(panY(run.d, "btnRight"), -4.4f, 1e-5f);
}

}  // namespace
