#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/ClipDiskCache.h"
#include "engine/sdl/SdlAudioDevice.h"

namespace {

using namespace std::chrono_literals;

// SDL's own stand-in drivers play in real time without a sound card: "dummy" throws the
// sound away, "disk" writes what it mixed to a file.
std::unique_ptr<eng::SdlAudioDevice> openWith(const char* driver, std::string& error) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    return eng::SdlAudioDevice::open(error);
}

eng::AudioClip toneOf(double seconds) {
    eng::AudioClip clip;
    clip.name = "tone";
    for (int i = 0; i < int(seconds * eng::AudioClip::kRate); ++i) {
        int16_t v = int16_t(12000 * std::sin(i * 2 * M_PI * 441.0 / eng::AudioClip::kRate));
        clip.samples.push_back(v);
        clip.samples.push_back(int16_t(-v));
    }
    return clip;
}

// The clip kept on disk, as a long loop is: played from its file, not from memory.
eng::AudioClip onDisk(eng::AudioClip clip, const audiotest::TempDir& dir, uint64_t key) {
    std::string error;
    EXPECT_TRUE(eng::ClipDiskCache(dir.path().string()).keep(key, clip, error)) << error;
    EXPECT_TRUE(clip.onDisk());
    return clip;
}

std::vector<int16_t> readRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

bool waitUntilDone(const eng::SdlAudioDevice& device, eng::AudioDevice::Voice v) {
    for (auto until = std::chrono::steady_clock::now() + 3s;
         std::chrono::steady_clock::now() < until;) {
        if (!device.isPlaying(v)) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

TEST(SdlAudioDevice, ReportsWhenThereIsNoSoundOutput) {
    std::string error;
    EXPECT_EQ(openWith("no-such-driver", error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(SdlAudioDevice, PlaysStopsAndEndsVoices) {
    std::string error;
    auto device = openWith("dummy", error);
    ASSERT_NE(device, nullptr) << error;
    eng::AudioClip shortTone = toneOf(0.05), empty;
    auto shot = device->play(shortTone, false, 1.0f);
    auto loop = device->play(shortTone, true, 0.5f);
    ASSERT_NE(shot, eng::AudioDevice::kNoVoice);
    EXPECT_NE(shot, loop);
    EXPECT_EQ(device->play(empty, false, 1.0f), eng::AudioDevice::kNoVoice);
    EXPECT_TRUE(waitUntilDone(*device, shot));
    EXPECT_TRUE(device->isPlaying(loop));  // long past the clip's own length
    device->stop(loop);
    EXPECT_FALSE(device->isPlaying(loop));
    EXPECT_FALSE(device->isPlaying(eng::AudioDevice::kNoVoice));
}

// The channel of an ended voice is given to the next sound; the old handle must not reach it.
TEST(SdlAudioDevice, OldHandleDoesNotTouchTheReusedChannel) {
    std::string error;
    auto device = openWith("dummy", error);
    ASSERT_NE(device, nullptr) << error;
    eng::AudioClip tone = toneOf(0.03);
    auto old = device->play(tone, false, 1.0f);
    ASSERT_TRUE(waitUntilDone(*device, old));
    auto fresh = device->play(tone, true, 1.0f);
    ASSERT_NE(fresh, eng::AudioDevice::kNoVoice);
    EXPECT_NE(fresh, old);
    device->setVolume(old, 0.0f);
    device->stop(old);
    EXPECT_FALSE(device->isPlaying(old));
    EXPECT_TRUE(device->isPlaying(fresh));
}

TEST(SdlAudioDevice, ManyVoicesAtOnceGetTheirOwnChannels) {
    std::string error;
    auto device = openWith("dummy", error);
    ASSERT_NE(device, nullptr) << error;
    eng::AudioClip tone = toneOf(0.5);
    std::vector<eng::AudioDevice::Voice> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(device->play(tone, true, 0.1f));
    for (auto v : voices) EXPECT_TRUE(device->isPlaying(v));
    device->stop(voices[7]);
    EXPECT_FALSE(device->isPlaying(voices[7]));
    EXPECT_TRUE(device->isPlaying(voices[8]));
}

// What reaches the output is the clip's own samples, left and right in place, at the volume
// asked: the chunk plays the clip's memory in the format it was rendered in.
TEST(SdlAudioDevice, OutputIsTheClipAtItsVolume) {
    audiotest::TempDir dir;
    auto file = dir.path() / "out.raw";
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    eng::AudioClip tone = toneOf(0.1);
    {
        std::string error;
        auto device = openWith("disk", error);
        ASSERT_NE(device, nullptr) << error;
        auto v = device->play(tone, false, 0.5f);
        ASSERT_TRUE(waitUntilDone(*device, v));
    }
    std::vector<int16_t> out = readRaw(file);
    size_t start = 0;
    while (start < out.size() && out[start] == 0 && out[start + 1] == 0) start += 2;
    // The tone starts at zero, so the first sound is its second frame.
    ASSERT_GE(start, 2u);
    start -= 2;
    ASSERT_GE(out.size(), start + tone.samples.size());
    int worst = 0;
    for (size_t i = 0; i < tone.samples.size(); ++i) {
        worst = std::max(worst, std::abs(out[start + i] - tone.samples[i] / 2));
    }
    EXPECT_LE(worst, 1);
}

// A clip on disk is the mixer's one music: its handle behaves as a channel's does, and a
// second one takes over from the first.
TEST(SdlAudioDevice, DiskClipsPlayOneAtATimeWithTheHandlesOfVoices) {
    audiotest::TempDir dir;
    std::string error;
    auto device = openWith("dummy", error);
    ASSERT_NE(device, nullptr) << error;
    eng::AudioClip song = onDisk(toneOf(0.05), dir, 1), other = song, shot = toneOf(0.5);
    other.name = "other";
    auto music = device->play(song, true, 1.0f);
    auto effect = device->play(shot, false, 1.0f);
    ASSERT_NE(music, eng::AudioDevice::kNoVoice);
    EXPECT_NE(music, effect);
    std::this_thread::sleep_for(150ms);
    EXPECT_TRUE(device->isPlaying(music));  // looping, long past the clip's own length
    device->setVolume(music, 0.0f);         // muted, it plays on
    EXPECT_TRUE(device->isPlaying(music));
    device->stop(effect);
    EXPECT_TRUE(device->isPlaying(music));
    device->stop(music);
    EXPECT_FALSE(device->isPlaying(music));

    auto first = device->play(song, true, 1.0f);
    auto second = device->play(other, true, 1.0f);
    ASSERT_NE(second, eng::AudioDevice::kNoVoice);
    EXPECT_NE(first, second);
    EXPECT_FALSE(device->isPlaying(first));
    device->stop(first);  // stale: reaches nothing
    device->stop(music);
    EXPECT_TRUE(device->isPlaying(second));

    auto once = device->play(song, false, 1.0f);
    EXPECT_FALSE(device->isPlaying(second));
    EXPECT_TRUE(waitUntilDone(*device, once));

    eng::AudioClip gone = song;
    gone.file = (dir.path() / "gone.wav").string();
    EXPECT_EQ(device->play(gone, true, 1.0f), eng::AudioDevice::kNoVoice);
}

// The mixer streams a disk clip's loop end to start with nothing in between, as it plays a
// chunk's: what reaches the output is the clip again and again, sample for sample.
TEST(SdlAudioDevice, DiskClipLoopsWithoutASeam) {
    audiotest::TempDir dir;
    auto file = dir.path() / "out.raw";
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // Not a whole number of the mixer's buffers, so the seams fall inside them.
    eng::AudioClip tone = toneOf(0.1234);
    // Nor silent at its first frame, so the output shows where it began.
    for (size_t i = 0; i < tone.samples.size(); ++i) tone.samples[i] += int16_t(1 + i % 7);
    const std::vector<int16_t> samples = tone.samples;
    eng::AudioClip song = onDisk(tone, dir, 2);
    {
        std::string error;
        auto device = openWith("disk", error);
        ASSERT_NE(device, nullptr) << error;
        auto v = device->play(song, true, 1.0f);
        ASSERT_NE(v, eng::AudioDevice::kNoVoice);
        std::this_thread::sleep_for(600ms);
    }
    std::vector<int16_t> out = readRaw(file);
    size_t start = 0;
    while (start < out.size() && out[start] == 0 && out[start + 1] == 0) start += 2;
    const size_t loops = 3;
    ASSERT_GE(out.size(), start + loops * samples.size());
    size_t differ = 0;
    for (size_t i = 0; i < loops * samples.size(); ++i)
        if (out[start + i] != samples[i % samples.size()]) ++differ;
    EXPECT_EQ(differ, 0u);
}

// Muting the music only silences it: unmuted, it goes on from where it had got to, not from its
// start.
TEST(SdlAudioDevice, MutedDiskClipPlaysOnAndResumesWhereItIs) {
    audiotest::TempDir dir;
    auto file = dir.path() / "out.raw";
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // Noise, so that a few samples tell where in the clip they are.
    eng::AudioClip noise;
    noise.name = "noise";
    uint32_t state = 12345;
    for (int i = 0; i < eng::AudioClip::kRate * eng::AudioClip::kChannels; ++i) {
        state = state * 1664525u + 1013904223u;
        noise.samples.push_back(int16_t(int(state >> 20) - 2048));
    }
    const std::vector<int16_t> samples = noise.samples;
    eng::AudioClip song = onDisk(noise, dir, 3);
    {
        std::string error;
        auto device = openWith("disk", error);
        ASSERT_NE(device, nullptr) << error;
        auto v = device->play(song, true, 0.0f);
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(device->isPlaying(v));
        device->setVolume(v, 1.0f);
        std::this_thread::sleep_for(300ms);
    }
    std::vector<int16_t> out = readRaw(file);
    size_t heard = 0;
    while (heard < out.size() && out[heard] == 0) ++heard;
    heard -= heard % 2;
    constexpr size_t kWindow = 16;
    ASSERT_GE(out.size(), heard + 4 * kWindow) << "nothing was heard after unmuting";
    size_t at = 0;
    while (at < samples.size() &&
           !std::equal(out.begin() + long(heard), out.begin() + long(heard + kWindow),
                       samples.begin() + long(at)))
        at += 2;
    ASSERT_LT(at, samples.size()) << "what was heard is not the clip";
    EXPECT_GT(at, 0u) << "the clip started again";
    size_t differ = 0, compared = std::min(out.size() - heard, size_t(20000));
    for (size_t i = 0; i < compared; ++i)
        if (out[heard + i] != samples[(at + i) % samples.size()]) ++differ;
    EXPECT_EQ(differ, 0u);
}

}  // namespace
