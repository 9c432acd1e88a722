/*
 * Tests the cover that slides to its place once touched. The fixture puts it at the origin with
 * its place 5.45 to the left, so that a step of 0.1 a frame does not divide the way evenly and the
 * stopping rule can be seen. A slide needs play to begin but not to continue.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/ControlGames.h"
#include "game/levels/drag/Object21.h"
#include "support/PieceRun.h"

namespace {

using Sounds = std::vector<std::string>;
using J = nlohmann::json;
constexpr int kLevel = 14;

float distance(eng::Vec3 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class Slide : public ::testing::Test {
protected:
    // The cover starts 5.45 from its place, so it stops 0.05 short of it.
    void open(std::vector<Patch> extra = {}) {
        // Added after the caller's own patches, so each test can change other fields and still get
        // this start and target.
        extra.push_back({"cover", "", "position", J{0, 0, 0}});
        extra.push_back({"cover", "Object21", "mNewPos", J{-5.45, 0}});
        ASSERT_TRUE(run.openFromMap(kLevel, extra)) << run.d.loadErrorText();
    }
    Object21& cover() { return *run.object("cover").get<Object21>(); }
    void press() {
        run.d.input().down(run.d.input().centreOnScreen(run.object("cover")));
        run.d.frames(1);
        run.d.input().up(run.d.input().centreOnScreen(run.object("cover")));
    }
    PieceRun run;
};

TEST_F(Slide, ATenthAFrameAt60FramesASecondStoppingWithinATenthOfItsPlace) {
    open({{"cover", "Object21", "mSpeed", 1}});  // the screen's speed is not used
    run.d.clearLogs();
    press();
    EXPECT_EQ(run.newSounds(), Sounds{"number"});
    EXPECT_TRUE(run.d.logged("AAAA Move"));
    EXPECT_NEAR(run.at("cover").x, -0.1, 1e-4);
    // The press has already run the first frame of the slide.
    int frames = 1;
    while (cover().isMove && frames < 200) {
        float before = run.at("cover").x;
        run.d.frames(1);
        ++frames;
        if (cover().isMove) {
            EXPECT_NEAR(before - run.at("cover").x, 0.1, 1e-4);
        }
    }
    // After 53 steps 0.15 is left, still more than a tenth; the 54th leaves 0.05 and ends the
    // slide.
    EXPECT_EQ(frames, 54);
    EXPECT_NEAR(distance(run.at("cover"), {-5.45f, 0}), 0.05, 1e-3);
    EXPECT_EQ(run.at("cover").z, 0);
}

TEST_F(Slide, ALaterTouchPlaysTheNumberSoundAndTakesOneMoreStep) {
    open();
    press();
    run.d.seconds(1.5);
    ASSERT_FALSE(cover().isMove);
    run.newSounds();
    press();
    EXPECT_EQ(run.newSounds(), Sounds{"number"});
    // Exact, because the short last step must end on the place and not go 0.05 beyond it.
    EXPECT_EQ(run.at("cover").x, -5.45f);  // the last 0.05 is less than a step
    EXPECT_FALSE(cover().isMove);
}

class SlideBegun : public Slide, public ::testing::WithParamInterface<int> {};

TEST_P(SlideBegun, GoesOnWhateverTheStatus) {
    open();
    press();
    run.setStatus(GetParam());
    // Ninety frames, well over the 54 that the slide needs.
    run.d.seconds(1.5);
    EXPECT_NEAR(distance(run.at("cover"), {-5.45f, 0}), 0.05, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Statuses, SlideBegun,
                         ::testing::Values(ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN,
                                           ControlGames::GAMES_LOSE));

TEST_F(Slide, TouchesOutsidePlaySoundNothingAndStartNothing) {
    open();
    for (int status :
         {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN, ControlGames::GAMES_LOSE}) {
        run.setStatus(status);
        press();
        // A slide begun in spite of the status would have moved the cover by now.
        run.d.frames(5);
        EXPECT_FALSE(cover().isMove) << status;
        EXPECT_EQ(run.at("cover").x, 0) << status;
    }
    EXPECT_EQ(run.newSounds(), Sounds{});
}

}  // namespace
