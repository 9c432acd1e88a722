/*
 * Plays the Sandbox screen on one Driver and checks the goal count and the music button; the steps
 * build on each other, so the drop at the end raises the earlier count of 1 to 2.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/sandbox/SandboxDirector.h"
#include "support/Driver.h"

TEST(Sandbox, BallFallsIntoTheGoalOnceAndMusicMutesWithoutStopping) {
    Driver d;
    ASSERT_TRUE(d.open("Sandbox"));
    auto* director = d.get<eng::SandboxDirector>("director");
    d.seconds(2);
    EXPECT_EQ(director->goals(), 1);
    d.seconds(1);
    EXPECT_EQ(director->goals(), 1);  // resting in the zone is not a second entry

    auto* music = d.get<eng::AudioSource>("music");
    ASSERT_TRUE(music->isPlaying());
    // Makes sure the front voice is the music clip, as the volume checks below read that voice.
    ASSERT_EQ(d.audio().voices().front().clip, "music");
    d.tapObject("btnMusic");
    EXPECT_TRUE(music->isMuted());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(d.audio().voices().front().volume, 0.0f);
    d.tapObject("btnMusic");
    EXPECT_GT(d.audio().voices().front().volume, 0.0f);

    d.tapObject("btnDrop");
    d.seconds(2.5);
    EXPECT_EQ(director->goals(), 2);
}
