/*
 * Starts voices on a NullAudioDevice and checks what it records of them: the log of plays, the
 * voices still alive, and the volume and position of each. The fixture gives each test a fresh
 * device and two silent clips. Time moves when a test calls advance, not by the clock, so the
 * expected positions can be worked out by hand. A voice that has ended is looked up as null, so a
 * test asserts isPlaying before reading one that may be gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/NullAudioDevice.h"

namespace {

eng::AudioClip clipOf(const char* name, double seconds) {
    eng::AudioClip clip;
    clip.name = name;
    // The cast drops any part frame before doubling for left and right, so the count stays even.
    clip.samples.resize(size_t(seconds * eng::AudioClip::kRate) * 2);
    return clip;
}

class NullDevice : public ::testing::Test {
protected:
    eng::NullAudioDevice device;
    eng::AudioClip music = clipOf("music", 2.0);
    eng::AudioClip click = clipOf("click", 0.1);
};

TEST_F(NullDevice, KeepsWhatPlaysAndLogsEveryPlay) {
    auto a = device.play(music, true, 0.5f);
    auto b = device.play(click, false, 1.0f);
    auto c = device.play(click, false, 0.25f);
    EXPECT_NE(a, eng::AudioDevice::kNoVoice);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(device.played(), (std::vector<std::string>{"music", "click", "click"}));
    ASSERT_EQ(device.voices().size(), 3u);
    EXPECT_EQ(device.voices()[0].clip, "music");
    EXPECT_TRUE(device.voices()[0].loop);
    EXPECT_EQ(device.voices()[0].volume, 0.5f);
    EXPECT_FALSE(device.voices()[2].loop);
    EXPECT_EQ(device.voices()[2].volume, 0.25f);
    EXPECT_DOUBLE_EQ(device.voices()[1].length, 0.1);
}

TEST_F(NullDevice, VolumeStaysWithinFullAndSilent) {
    struct Case {
        float asked, kept;
    };
    for (Case c : {Case{-0.5f, 0.0f}, Case{0.3f, 0.3f}, Case{2.0f, 1.0f}}) {
        auto v = device.play(music, true, c.asked);
        EXPECT_EQ(device.voice(v)->volume, c.kept) << c.asked;
        // Moves the volume off c.kept first; play has already left it there, so without this a
        // setVolume that did nothing would pass.
        device.setVolume(v, 0.7f);
        device.setVolume(v, c.asked);
        EXPECT_EQ(device.voice(v)->volume, c.kept) << c.asked;
    }
}

TEST_F(NullDevice, SetVolumeAndStopTouchOnlyTheirVoice) {
    auto a = device.play(music, true, 1.0f);
    auto b = device.play(music, true, 1.0f);
    device.setVolume(a, 0.2f);
    EXPECT_EQ(device.voice(a)->volume, 0.2f);
    EXPECT_EQ(device.voice(b)->volume, 1.0f);
    device.stop(a);
    EXPECT_FALSE(device.isPlaying(a));
    EXPECT_TRUE(device.isPlaying(b));
    EXPECT_EQ(device.voice(a), nullptr);
    EXPECT_EQ(device.played().size(), 2u);  // stopping is not playing
}

// A handle outlives its voice: once the voice has gone, calls on it change nothing, even after
// new voices have started.
TEST_F(NullDevice, OldHandlesNeverReachNewVoices) {
    auto old = device.play(click, false, 1.0f);
    device.stop(old);
    auto fresh = device.play(click, false, 0.6f);
    EXPECT_NE(fresh, old);
    device.setVolume(old, 0.1f);
    device.stop(old);
    EXPECT_FALSE(device.isPlaying(old));
    ASSERT_TRUE(device.isPlaying(fresh));
    EXPECT_EQ(device.voice(fresh)->volume, 0.6f);
    device.stop(eng::AudioDevice::kNoVoice);
    EXPECT_TRUE(device.isPlaying(fresh));
}

TEST_F(NullDevice, AdvanceEndsOneShotsAndWrapsLoops) {
    auto loop = device.play(music, true, 1.0f);
    auto shot = device.play(click, false, 1.0f);
    device.advance(0.06);
    EXPECT_TRUE(device.isPlaying(shot));
    EXPECT_NEAR(device.voice(shot)->position, 0.06, 1e-9);
    device.advance(0.06);
    EXPECT_FALSE(device.isPlaying(shot));
    // The loop stands at 0.12 by now, so this takes it to 2.12, which wraps at the 2 s length back
    // to 0.12.
    device.advance(2.0);
    ASSERT_TRUE(device.isPlaying(loop));
    EXPECT_NEAR(device.voice(loop)->position, 0.12, 1e-9);
    // Time does not run backwards: a negative step leaves the position alone.
    device.advance(-5.0);
    EXPECT_NEAR(device.voice(loop)->position, 0.12, 1e-9);
}

TEST_F(NullDevice, EmptyClipEndsAtOnceEvenWhenLooping) {
    eng::AudioClip empty = clipOf("empty", 0.0);
    auto a = device.play(empty, false, 1.0f);
    auto b = device.play(empty, true, 1.0f);
    EXPECT_TRUE(device.isPlaying(a));
    // Position 0 has already reached a length of 0, so a step of no time ends both voices. The
    // looping one must end too, as there is no length to wrap by.
    device.advance(0.0);
    EXPECT_FALSE(device.isPlaying(a));
    EXPECT_FALSE(device.isPlaying(b));
}

// A clip kept on disk has no samples in memory; its length is still the file's.
TEST_F(NullDevice, DiskClipKeepsItsLength) {
    eng::AudioClip kept;
    kept.name = "music";
    kept.file = "/nowhere/music.wav";
    // Counts samples, not frames: 2 s of frames times two channels. The length must come from this
    // number, since the samples vector is empty.
    kept.fileSamples = size_t(2.0 * eng::AudioClip::kRate) * 2;
    auto loop = device.play(kept, true, 1.0f);
    EXPECT_DOUBLE_EQ(device.voice(loop)->length, 2.0);
    device.advance(2.5);
    ASSERT_TRUE(device.isPlaying(loop));
    EXPECT_NEAR(device.voice(loop)->position, 0.5, 1e-9);
}

}  // namespace
