/*
 * Exercises the objects that win, restart or decorate a level: goal area, restart object, feedback
 * object, removable crates and the level character. A test opens its block screen, often with
 * patches, sets the shared statics ControlGames::inStatus and ControlData::mLevel where it needs
 * them, then runs frames or taps. Results are read from those statics, the sounds played and
 * whether the object can still be found. The goal and a tap on a crate obey the game status, while
 * the restart object, the feedback object and a crate's fall ignore it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/ObjectPlayer.h"
#include "support/BlockScreen.h"

namespace {

constexpr int kPlay = ControlGames::GAMES_PLAY;
constexpr int kPause = ControlGames::GAMES_PAUSE;
constexpr int kWin = ControlGames::GAMES_WIN;
constexpr int kLose = ControlGames::GAMES_LOSE;

int count(const std::vector<std::string>& v, const std::string& s) {
    return int(std::count(v.begin(), v.end(), s));
}

// ---- goal area -----------------------------------------------------------------------------

struct GoalCase {
    const char* name;
    int status;
    const char* tag;  // of both falling bodies
    bool wins;
};

class GoalArea : public ::testing::TestWithParam<GoalCase> {};

TEST_P(GoalArea, WinsOnceWhenABallEntersWhilePlaying) {
    const GoalCase& c = GetParam();
    Driver d(blockOptions());
    ASSERT_TRUE(
        openBlock(d, "BlockGoal", {{"ball", "", "tag", c.tag}, {"ball2", "", "tag", c.tag}}))
        << d.loadErrorText();
    ControlGames::inStatus = c.status;
    // Taken after loading, so playedSince reports just what the falling bodies cause.
    size_t played = d.audio().played().size();
    d.seconds(2);
    // Without this, the cases that expect no win would also pass if the bodies never reached the
    // goal.
    ASSERT_LT(d.find("ball2")->worldPosition().y, -4) << "both bodies fell through the goal";
    EXPECT_EQ(ControlGames::inStatus, c.wins ? kWin : c.status);
    // A win moves the level from 1 to 2. Both balls cross the area, so a goal that won for each of
    // them would end on 3 and play the sound twice.
    EXPECT_EQ(ControlData::mLevel, c.wins ? 2 : 1) << "the second ball must not win again";
    EXPECT_EQ(count(playedSince(d, played), "pass"), c.wins ? 1 : 0);
}

// Each losing or idle case differs from the first in one thing, the status or the tag.
// BallAfterAWin keeps kWin either way, so there the unchanged level and the missing sound are what
// prove that nothing happened.
INSTANTIATE_TEST_SUITE_P(Bodies, GoalArea,
                         ::testing::Values(GoalCase{"BallWhilePlaying", kPlay, "ball", true},
                                           GoalCase{"BallWhilePaused", kPause, "ball", false},
                                           GoalCase{"BallAfterALoss", kLose, "ball", false},
                                           GoalCase{"BallAfterAWin", kWin, "ball", false},
                                           GoalCase{"OtherTagWhilePlaying", kPlay, "crate", false},
                                           GoalCase{"UntaggedWhilePlaying", kPlay, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- restart object ------------------------------------------------------------------------

struct RestartCase {
    int status;
    int level;
};

class RestartObject : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartObject, TouchReopensTheCurrentLevelInEveryStatus) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockRestart")) << d.loadErrorText();
    ControlGames::inStatus = GetParam().status;
    // Set once the screen is open, so the scene to go to must be worked out at the touch and not
    // at loading.
    ControlData::mLevel = GetParam().level;
    ASSERT_TRUE(d.tapObject("restart"));
    EXPECT_EQ(d.scene(), ControlData::sceneOfLevel(GetParam().level));
    // The old screen is really gone, and the level number below stays as it was, which sets a
    // restart apart from a win.
    EXPECT_EQ(d.find("restart"), nullptr);
    EXPECT_EQ(ControlData::mLevel, GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Statuses, RestartObject,
                         ::testing::Values(RestartCase{kPlay, 1}, RestartCase{kPause, 3},
                                           RestartCase{kLose, 16}, RestartCase{kWin, 2}),
                         [](const auto& info) {
                             // RestartCase has no name member, so one is built from its numbers.
                             // The differing statuses keep these names unique.
                             return "Status" + std::to_string(info.param.status) + "Level" +
                                    std::to_string(info.param.level);
                         });

// ---- feedback object -----------------------------------------------------------------------

struct FeedbackCase {
    const char* name;
    float timeExits, timeScale;
    double seconds;  // of real time, in whole frames
    bool stays;
};

class FeedbackObject : public ::testing::TestWithParam<FeedbackCase> {};

TEST_P(FeedbackObject, RemovesItselfOnceItsTimeHasPassed) {
    const FeedbackCase& c = GetParam();
    Driver d(blockOptions());
    ASSERT_TRUE(
        openBlock(d, "BlockFeedback", {{"goodJob", "ObjectGoodJob", "mTimeExits", c.timeExits}}))
        << d.loadErrorText();
    ControlGames::inStatus = kWin;  // it ignores the game status
    d.engine().setTimeScale(c.timeScale);
    d.seconds(c.seconds);
    EXPECT_EQ(d.find("goodJob") != nullptr, c.stays);
}

// The time runs on the scaled clock: at 0.02, five real seconds make 0.1, short of the limit of 1.
// Zero or less is due in the first frame even at scale 0, so the check must not wait for the clock
// to move. 0.9 and 1.1 seconds stay six frames clear of the limit on either side, so rounding
// cannot decide the outcome.
INSTANTIATE_TEST_SUITE_P(
    Times, FeedbackObject,
    ::testing::Values(FeedbackCase{"BeforeItsTime", 1, 1, 0.9, true},
                      FeedbackCase{"AfterItsTime", 1, 1, 1.1, false},
                      FeedbackCase{"ZeroGoesInTheFirstFrame", 0, 1, 1.0 / 60, false},
                      FeedbackCase{"NegativeGoesInTheFirstFrame", -2, 1, 1.0 / 60, false},
                      FeedbackCase{"FrozenTimeKeepsIt", 1, 0, 5, true},
                      FeedbackCase{"ZeroGoesEvenInFrozenTime", 0, 0, 1.0 / 60, false},
                      FeedbackCase{"PanelSlowTimeKeepsIt", 1, 0.02f, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- removable object ----------------------------------------------------------------------

struct TouchCase {
    int status;
    bool removed;
};

class RemovableTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(RemovableTouch, GoesWithTheDestroySoundOnlyWhilePlaying) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockRemovable")) << d.loadErrorText();
    ControlGames::inStatus = GetParam().status;
    size_t played = d.audio().played().size();
    // The tap must report success in each status, also where the crate then stays.
    ASSERT_TRUE(d.tapObject("crate"));
    EXPECT_EQ(d.find("crate") == nullptr, GetParam().removed);
    // Compares the full list of sounds, so an additional sound fails too, and a tap that removes
    // nothing must be silent.
    EXPECT_EQ(playedSince(d, played), GetParam().removed ? std::vector<std::string>{"obj_destroy"}
                                                         : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Statuses, RemovableTouch,
                         ::testing::Values(TouchCase{kPlay, true}, TouchCase{kPause, false},
                                           TouchCase{kLose, false}, TouchCase{kWin, false}),
                         [](const auto& info) {
                             return "Status" + std::to_string(info.param.status);
                         });

struct FallCase {
    const char* name;
    float y;
    int status;
    bool removed;
};

class RemovableFall : public ::testing::TestWithParam<FallCase> {};

TEST_P(RemovableFall, GoesWithTheDestroySoundOnceBelowThePlayField) {
    const FallCase& c = GetParam();
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockRemovable", {{"crate", "", "position", {0, c.y}}}))
        << d.loadErrorText();
    ControlGames::inStatus = c.status;
    size_t played = d.audio().played().size();
    // Too short for fallingCrate on the same screen to leave the field, so a destroy sound heard
    // here belongs to crate.
    d.frames(3);
    EXPECT_EQ(d.find("crate") == nullptr, c.removed);
    EXPECT_EQ(count(playedSince(d, played), "obj_destroy"), c.removed ? 1 : 0);
}

// The limit is strict: -10 stays and -10.01 goes. Unlike a touch, a fall counts in the paused and
// won statuses as well.
INSTANTIATE_TEST_SUITE_P(Heights, RemovableFall,
                         ::testing::Values(FallCase{"ExactlyTheEdgeStays", -10, kPlay, false},
                                           FallCase{"JustBelowGoes", -10.01f, kPlay, true},
                                           FallCase{"BelowAfterTheWinGoes", -12, kWin, true},
                                           FallCase{"BelowWhilePausedGoes", -12, kPause, true},
                                           FallCase{"InsideStays", -4, kPlay, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Removable, FallingBodyGoesOnceItLeavesThePlayField) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockRemovable")) << d.loadErrorText();
    size_t played = d.audio().played().size();
    d.seconds(1);
    ASSERT_NE(d.find("fallingCrate"), nullptr) << "still above -10 after a second";
    // On its way down but not yet out, so the removal below follows a real fall through the edge.
    EXPECT_LT(d.find("fallingCrate")->worldPosition().y, 0);
    d.seconds(2);
    EXPECT_EQ(d.find("fallingCrate"), nullptr);
    // One sound for one body. The resting crate shares the scene and must survive.
    EXPECT_EQ(count(playedSince(d, played), "obj_destroy"), 1);
    EXPECT_NE(d.find("crate"), nullptr);
}

// ---- level character -----------------------------------------------------------------------

struct Character {
    // Borrowed from the open scene, not owned: a Character must not be used once its Driver or
    // that scene is gone.
    ObjectPlayer* player;
    eng::Animator* animator;
    eng::Image* image;
    // The animator's integer is the pose the tests trust, and the sprite has to match it: pose 1
    // goes with Lv1/player_1.
    int pose() const { return animator->getInteger("a"); }
    // An image without a sprite gives an empty path, so a comparison fails with a message and no
    // null pointer is followed.
    std::string sprite() const { return image->sprite ? image->sprite->path : ""; }
};

Character character(Driver& d) {
    // The same tag that the loader insists on for LevelPlayer.
    eng::GameObject* o = d.engine().findWithTag("p");
    EXPECT_NE(o, nullptr);
    return {o->get<ObjectPlayer>(), o->get<eng::Animator>(), o->get<eng::Image>()};
}

TEST(LevelCharacter, ShowsTheWinPoseAfterAWinAndKeepsIt) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockSpriteDigits")) << d.loadErrorText();
    Character c = character(d);
    // A single tap takes the first digit from 0 to 1, which completes the code.
    ASSERT_TRUE(d.tapObject("arrObjText0"));  // the answer is 1, 0, 0, 0
    ASSERT_EQ(ControlGames::inStatus, kWin);
    EXPECT_TRUE(c.player->won());
    EXPECT_EQ(c.pose(), ObjectPlayer::kWinPose);
    EXPECT_EQ(c.sprite(), "Lv1/player_2");
    // Longer than the longest idle wait of 15 seconds, so an idle change still pending from before
    // the win would have come due by now.
    d.seconds(15.5);
    EXPECT_EQ(c.pose(), ObjectPlayer::kWinPose);
    EXPECT_EQ(c.sprite(), "Lv1/player_2");
    // Room for two more idle waits, even at their longest.
    d.seconds(30);
    EXPECT_EQ(c.pose(), ObjectPlayer::kWinPose);
}

TEST(LevelCharacter, ChangesIdlePoseEveryTenToFifteenSeconds) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockSpriteDigits", {{"LevelPlayer", "", "scale", {1.5, 1.5, 1}}}))
        << d.loadErrorText();
    Character c = character(d);
    float last = c.player->timeToNextPose();
    EXPECT_GE(last, ObjectPlayer::kMinIdle);
    EXPECT_LE(last, ObjectPlayer::kMaxIdle);
    std::set<int> poses{c.pose()};
    int changes = 0, framesSince = 0;
    // 200 seconds of play at 60 frames a second.
    for (int f = 0; f < 200 * 60; ++f) {
        d.frames(1);
        ++framesSince;
        float now = c.player->timeToNextPose();
        // Within a wait the timer runs down, so a higher value means that the wait ended and a new
        // one was drawn.
        if (now > last) {
            ++changes;
            double waited = framesSince / 60.0;
            EXPECT_GE(waited, ObjectPlayer::kMinIdle - 1e-3);
            // The end of a wait shows up at the first frame past it, hence one frame more than
            // kMaxIdle.
            EXPECT_LE(waited, ObjectPlayer::kMaxIdle + 1.0 / 60 + 1e-3);
            EXPECT_GE(now, ObjectPlayer::kMinIdle);
            EXPECT_LE(now, ObjectPlayer::kMaxIdle);
            framesSince = 0;
        }
        last = now;
        ASSERT_TRUE(c.pose() == 0 || c.pose() == 1) << "idle poses only, frame " << f;
        ASSERT_EQ(c.sprite(), "Lv1/player_" + std::to_string(c.pose()));
        // The idle motion breathes and sways around the size and place the screen gave.
        eng::GameObject& o = c.player->object();
        // Around the patched 1.5 this allows 0.06 either way, so a motion that swung around a
        // scale of 1 would fail.
        ASSERT_NEAR(o.scale().x, 1.5f, 1.5f * 0.04f) << "frame " << f;
        ASSERT_NEAR(o.rotation(), 0.0f, 4.01f) << "frame " << f;
        ASSERT_NEAR(o.worldPosition().x, -5.6f, 1e-4) << "frame " << f;
        poses.insert(c.pose());
    }
    // Even if each wait took the full 15 seconds, 200 / 15 = 13.3, so 13 changes have to fit.
    EXPECT_GE(changes, 13);
    EXPECT_EQ(poses, (std::set<int>{0, 1}));
}

TEST(LevelCharacter, IdlePosesGoOnAfterALoss) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockSpriteDigits")) << d.loadErrorText();
    Character c = character(d);
    ControlGames::inStatus = kLose;
    float start = c.player->timeToNextPose();
    d.seconds(start + 0.1);
    // A new wait is at least 10 seconds long and about 0.1 of it may be gone, so well over 9 must
    // remain.
    EXPECT_GT(c.player->timeToNextPose(), 9.0f) << "a new idle pose was picked";
    EXPECT_FALSE(c.player->won());
}

}  // namespace
