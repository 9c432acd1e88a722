/*
 * Tests two pieces that answer a touch with a timed reaction: a hat that rises and sinks back, and
 * eyes that play an animation and return to idle. Time is counted in frames of 1/60 s, so each
 * test adds up the frames spent in touches and waits to know which phase the piece is in. In both,
 * a touch during the reaction or outside play is ignored, while a reaction already begun runs to
 * its end whatever the status. The closing suite checks that bad level data stops the screen from
 * loading and that the error names its source.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/core/ControlGames.h"
#include "game/levels/drag/ObjectEyes.h"
#include "game/levels/drag/ObjectHat.h"
#include "support/PieceRun.h"

namespace {

using Sounds = std::vector<std::string>;

// ---- the hat: yMin 0, yMax 2, 5 units a second ----

class Hat : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.open("PieceHat")) << run.d.loadErrorText(); }
    // Costs exactly one frame, run between press and release; callers count it in their timing.
    // The centre is looked up again for the release because the hat may have moved in that frame.
    void touch() {
        run.d.input().down(run.d.input().centreOnScreen(run.object("hat")));
        run.d.frames(1);
        run.d.input().up(run.d.input().centreOnScreen(run.object("hat")));
    }
    int state() { return run.object("hat").get<ObjectHat>()->state(); }
    PieceRun run;
};

// Frames of 1/60 s until the piece leaves `state`, at most two seconds' worth.
template <class F>
int framesWhile(PieceRun& run, F stillThere) {
    // The limit keeps a piece that never changes state from hanging the test: the count then comes
    // back as 120, far outside the range that the caller accepts.
    int n = 0;
    while (stillThere() && n < 120) run.d.frames(1), ++n;
    return n;
}

TEST_F(Hat, OneTouchLiftsItInFourTenthsOfASecondAndLetsItSinkBackInAsMany) {
    touch();  // the touch frame is the first of the lift
    EXPECT_EQ(run.newSounds(), Sounds{"number"});
    // The frame inside touch() has already lifted the hat, so it is added to the frames counted
    // here. At 5 units a second a frame covers 1/12 unit, and 2 units take 24 of them.
    int up = 1 + framesWhile(run, [&] { return state() == ObjectHat::kRising; });
    // Compared exactly: the hat has to be placed on yMax when it gets there, not left a fraction
    // of a step past it. The same holds for yMin below.
    EXPECT_EQ(run.at("hat").y, 2);
    int down = framesWhile(run, [&] { return state() == ObjectHat::kSinking; });
    EXPECT_EQ(run.at("hat").y, 0);
    EXPECT_EQ(run.at("hat").x, 0);
    // 0.4 s is 24 frames; float steps may need one more to pass the end.
    EXPECT_GE(up, 24);
    EXPECT_LE(up, 25);
    EXPECT_GE(down, 24);
    EXPECT_LE(down, 25);
}

TEST_F(Hat, TouchesAtTheTopOrWhileItSinksAreSilentAndChangeNothing) {
    touch();
    // Reading the sounds also empties the list, so the check further down sees only what the later
    // touches add.
    run.newSounds();
    // With the touch frame this makes 25, the longest the lift may take, so the hat has just
    // turned and is near the top.
    run.d.frames(24);
    ASSERT_EQ(state(), ObjectHat::kSinking);
    touch();
    run.d.frames(10);
    // By the end of this touch 37 frames have passed since the first one, and the way down lasts
    // until at least the 48th, so the hat is still sinking.
    touch();
    EXPECT_EQ(run.newSounds(), Sounds{});
    EXPECT_EQ(state(), ObjectHat::kSinking);
    // Thirty more frames bring the count to 67, past the 50 that a full lift and return can take,
    // so the hat rests and can be touched again.
    run.d.seconds(0.5);
    EXPECT_EQ(state(), ObjectHat::kResting);
    touch();
    EXPECT_EQ(run.newSounds(), Sounds{"number"});
}

TEST_F(Hat, OutsidePlayATouchIsIgnoredButALiftUnderWayGoesOn) {
    touch();
    run.newSounds();
    // The status changes one frame into the lift. The second that follows is longer than the whole
    // way up and down, about 0.8 s.
    run.setStatus(ControlGames::GAMES_WIN);
    run.d.seconds(1);
    EXPECT_EQ(state(), ObjectHat::kResting);
    EXPECT_EQ(run.at("hat").y, 0);
    for (int status :
         {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN, ControlGames::GAMES_LOSE}) {
        run.setStatus(status);
        touch();
        // A lift begun by the touch would still be under way after these frames, so a resting hat
        // means that the touch was refused.
        run.d.frames(2);
        EXPECT_EQ(state(), ObjectHat::kResting) << "status " << status;
    }
    EXPECT_EQ(run.newSounds(), Sounds{});
}

// ---- the eyes: eyes1 plays animation 1, eyes2 animation 2, eyes0 answers once ----

class Eyes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.open("PieceEyes")) << run.d.loadErrorText(); }
    void touch(const std::string& eyes) {
        run.d.input().down(run.d.input().centreOnScreen(run.object(eyes)));
        run.d.frames(1);
        run.d.input().up(run.d.input().centreOnScreen(run.object(eyes)));
    }
    // The animator's integer is the number of the animation being played, and 0 stands for idle.
    int tag(const std::string& eyes) {
        return run.object(eyes).get<eng::Animator>()->getInteger(ObjectEyes::kTag);
    }
    PieceRun run;
};

TEST_F(Eyes, TheFirstTenthOfASecondTakesNoTouch) {
    touch("eyes2");  // the first frame of the screen
    EXPECT_EQ(tag("eyes2"), 0);
    // Together with the touch frames before and after, this makes six frames, or 0.1 s, and the
    // second touch is still refused. Two more frames put the third touch clearly past the limit.
    run.d.frames(4);
    touch("eyes2");
    EXPECT_EQ(tag("eyes2"), 0);
    EXPECT_EQ(run.newSounds(), Sounds{});
    run.d.frames(2);
    touch("eyes2");
    EXPECT_EQ(tag("eyes2"), 2);
}

TEST_F(Eyes, ATouchPlaysItsAnimationForHalfASecondANumberThenIdle) {
    struct Case {
        const char* eyes;
        int animation;
        // At 60 frames a second, an inButton of 1 gives 30 frames and 2 gives 60.
        int frames;  // inButton x 0.5 s
    };
    for (Case c : {Case{"eyes1", 1, 30}, Case{"eyes2", 2, 60}}) {
        run.d.seconds(0.2);
        touch(c.eyes);
        EXPECT_EQ(tag(c.eyes), c.animation) << c.eyes;
        EXPECT_EQ(run.newSounds(), Sounds{"button"}) << c.eyes;
        EXPECT_EQ(run.object(c.eyes).get<eng::Animator>()->currentName(),
                  c.animation == 1 ? "look" : "roll");
        // Stops shortly before the end. For eyes1 the first touch took one frame, this wait takes
        // 26 and the next touch one, so 28 of the 30 frames are gone.
        run.d.frames(c.frames - 4);
        touch(c.eyes);  // in the animation: silent, and it still ends on time
        EXPECT_EQ(run.newSounds(), Sounds{}) << c.eyes;
        EXPECT_EQ(tag(c.eyes), c.animation) << c.eyes;
        int rest = framesWhile(run, [&] { return tag(c.eyes) != 0; });
        // About two frames should be left, with one either way for rounding. If the second touch
        // had restarted the animation, nearly the full length would remain.
        EXPECT_GE(rest, 1) << c.eyes;
        EXPECT_LE(rest, 3) << c.eyes;
        EXPECT_EQ(run.object(c.eyes).get<eng::Animator>()->currentName(), "idle");
    }
}

TEST_F(Eyes, WithAnimationZeroTheyAnswerOneTouchAndNoneAfter) {
    // Gets past the first tenth of a second, in which touches are refused for another reason.
    run.d.seconds(0.2);
    touch("eyes0");
    EXPECT_EQ(run.newSounds(), Sounds{"button"});
    for (int i = 0; i < 3; ++i) {
        // Waits longer than the half second of animation 1, so the silence cannot be explained by
        // an animation that is still running.
        run.d.seconds(0.6);
        touch("eyes0");
    }
    EXPECT_EQ(run.newSounds(), Sounds{});
}

TEST_F(Eyes, OutsidePlayTouchesAreIgnoredButARunningAnimationEndsOnTime) {
    run.d.seconds(0.2);
    touch("eyes1");
    run.newSounds();
    run.setStatus(ControlGames::GAMES_PAUSE);
    run.d.seconds(0.6);
    // The pause does not hold the animation back: 0.6 s is more than its 0.5 s, so the eyes are
    // idle again.
    EXPECT_EQ(tag("eyes1"), 0);
    for (int status :
         {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN, ControlGames::GAMES_LOSE}) {
        run.setStatus(status);
        // A different pair of eyes is touched, one that has never played, so only the status can
        // be the reason for the refusal.
        touch("eyes2");
        EXPECT_EQ(tag("eyes2"), 0) << "status " << status;
    }
    EXPECT_EQ(run.newSounds(), Sounds{});
}

// One broken screen: the patches applied to it, and the object, field and words the load error
// must carry. An empty field means that the error belongs to the object as a whole.
struct Refusal {
    const char* name;
    const char* screen;
    const char* object;
    std::vector<Patch> patches;
    const char* field;
    const char* says;
};

class PieceRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(PieceRefusals, TheScreenDoesNotLoadAndTheErrorNamesTheField) {
    const Refusal& r = GetParam();
    PieceRun run;
    EXPECT_FALSE(run.open(r.screen, r.patches));
    EXPECT_TRUE(run.d.loadErrorAt(r.object, r.field, r.says)) << run.d.loadErrorText();
}

using J = nlohmann::json;

// A null patch takes the place of a required value. A yMax of -1 lies below the hat's yMin of 0,
// and an inButton of 7 asks for an animation that the eyes' controller does not have, which only a
// check against the controller can find.
INSTANTIATE_TEST_SUITE_P(
    LevelData, PieceRefusals,
    ::testing::Values(Refusal{"HatWithoutTop",
                              "PieceHat",
                              "hat",
                              {{"hat", "ObjectHat", "yMax", nullptr}},
                              "yMax",
                              "required"},
                      Refusal{"HatTopBelowRest",
                              "PieceHat",
                              "hat",
                              {{"hat", "ObjectHat", "yMax", -1}},
                              "yMax",
                              "above yMin"},
                      Refusal{"HatWithoutTouchArea",
                              "PieceHat",
                              "hat",
                              {{"hat", "BoxCollider", "touchable", false}},
                              "",
                              "touch area"},
                      Refusal{"EyesWithoutAnimationController",
                              "PieceEyes",
                              "eyes1",
                              {{"eyes1", "", "components",
                                J::array({{{"type", "Image"}, {"sprite", "Lv1/eyes_0"}},
                                          {{"type", "BoxCollider"}, {"size", {3, 2}}},
                                          {{"type", "ObjectEyes"}, {"inButton", 1}}})}},
                              "",
                              "animation controller"},
                      Refusal{"EyesWithoutTheirAnimation",
                              "PieceEyes",
                              "eyes1",
                              {{"eyes1", "ObjectEyes", "inButton", 7}},
                              "",
                              "\"mTag\" 7"},
                      Refusal{"EyesWithoutANumber",
                              "PieceEyes",
                              "eyes1",
                              {{"eyes1", "ObjectEyes", "inButton", nullptr}},
                              "inButton",
                              "required"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
