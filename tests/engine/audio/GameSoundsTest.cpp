#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/ClipLibrary.h"

namespace {

using namespace audiotest;

// The shipped recipes: every one renders, and each sound has the length its use needs, is
// clearly audible and stays below full scale.
const eng::ClipLibrary& gameSounds() {
    static const eng::ClipLibrary library = [] {
        eng::ClipLibrary l;
        l.load(QZ_SOURCE_ASSETS);
        return l;
    }();
    return library;
}

TEST(GameSounds, EveryRecipeRenders) {
    EXPECT_TRUE(gameSounds().errors().empty()) << gameSounds().errors().front();
}

struct SoundCase {
    const char* name;
    double minSeconds, maxSeconds;
};

class GameSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(GameSound, HasItsLengthAndLevel) {
    const eng::AudioClip* clip = gameSounds().clip(GetParam().name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->seconds(), GetParam().minSeconds);
    EXPECT_LE(clip->seconds(), GetParam().maxSeconds);
    int peak = peakOf(*clip);
    EXPECT_GT(peak, 32767 / 4);
    EXPECT_LT(peak, 32767);
}

INSTANTIATE_TEST_SUITE_P(
    Assets, GameSound,
    ::testing::Values(SoundCase{"music", 30.0, 90.0}, SoundCase{"button", 0.03, 0.2},
                      SoundCase{"number", 0.02, 0.15}, SoundCase{"pass", 0.8, 1.5},
                      SoundCase{"wrong", 0.6, 2.0}, SoundCase{"bomb", 1.0, 3.0},
                      SoundCase{"water_flush", 4.5, 6.5}, SoundCase{"water_run", 4.5, 6.5},
                      SoundCase{"obj_destroy", 0.15, 0.6}),
    [](const auto& info) { return std::string(info.param.name); });

// RMS in dBFS over the part of a clip that sounds: its 50 ms windows within 30 dB of the
// loudest, so a short pop is not measured against the silence after it.
double activeLevel(const eng::AudioClip& clip) {
    const size_t step = size_t(eng::AudioClip::kRate / 20) * eng::AudioClip::kChannels;
    std::vector<double> windows;
    for (size_t i = 0; i < clip.samples.size(); i += step) {
        size_t end = std::min(clip.samples.size(), i + step);
        double sum = 0;
        for (size_t j = i; j < end; ++j) sum += double(clip.samples[j]) * clip.samples[j];
        windows.push_back(sum / double(end - i) / (32768.0 * 32768.0));
    }
    double loudest = *std::max_element(windows.begin(), windows.end());
    double sum = 0;
    int n = 0;
    for (double w : windows)
        if (w >= loudest * 1e-3) {
            sum += w;
            ++n;
        }
    return 10 * std::log10(sum / n);
}

// The effects sound equally loud, and the music sits well under them.
TEST(GameSounds, EffectsMatchInLoudnessAndTheMusicSitsUnderThem) {
    std::vector<std::pair<std::string, double>> effects;
    for (const char* name :
         {"button", "number", "pass", "wrong", "bomb", "water_flush", "water_run", "obj_destroy"}) {
        const eng::AudioClip* clip = gameSounds().clip(name);
        ASSERT_NE(clip, nullptr) << name;
        effects.emplace_back(name, activeLevel(*clip));
    }
    auto [quietest, loudest] = std::minmax_element(
        effects.begin(), effects.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 3.0)
        << loudest->first << " at " << loudest->second << " dBFS, " << quietest->first << " at "
        << quietest->second;
    double mean = 0;
    for (auto& e : effects) mean += e.second / double(effects.size());
    const eng::AudioClip* music = gameSounds().clip("music");
    ASSERT_NE(music, nullptr);
    double under = mean - activeLevel(*music);
    EXPECT_GE(under, 6.0);
    EXPECT_LE(under, 10.0);
}

// The music plays round and round: no click where it starts again, and no silence there.
TEST(GameSounds, MusicLoopsWithoutASeam) {
    const eng::AudioClip* music = gameSounds().clip("music");
    ASSERT_NE(music, nullptr);
    const auto& s = music->samples;
    double typicalStep = 0;
    for (size_t i = 2; i < s.size(); ++i) typicalStep += std::abs(s[i] - s[i - 2]);
    typicalStep /= double(s.size() - 2);
    for (size_t ch = 0; ch < 2; ++ch) {
        EXPECT_LT(std::abs(s[ch] - s[s.size() - 2 + ch]), 4 * typicalStep) << "channel " << ch;
    }
    auto x = mono(*music);
    EXPECT_GT(rms(x, 0.0, 0.5), 0.02);
    EXPECT_GT(rms(x, music->seconds() - 0.5, music->seconds()), 0.02);
}

// The water sounds follow their screens: the tap squeaks, then runs from the moment its stream
// shows (0.5 s) until the answer is out of the steam (5 s); the flush roars while its jet
// stands and has died away before the win six seconds after the press.
TEST(GameSounds, WaterSoundsLastAsLongAsTheirWater) {
    std::vector<double> run = mono(*gameSounds().clip("water_run"));
    EXPECT_LT(rms(run, 0.25, 0.4), rms(run, 0.7, 4.5) / 2) << "no stream before it shows";
    EXPECT_GT(rms(run, 4.0, 4.8), 0.02) << "still running as the answer comes out";
    std::vector<double> flush = mono(*gameSounds().clip("water_flush"));
    EXPECT_GT(rms(flush, 2.0, 3.0), 0.05);
    EXPECT_LT(rms(flush, 5.7, 6.0), 0.01) << "quiet before the win";
}

// Sounds that should be tonal or noisy are: the tick and pop are tones, the water and the
// explosion are noise, the fail sound sits low and the jingle high.
TEST(GameSounds, CharacterMatchesTheirUse) {
    auto crossings = [](const char* name, double from, double to) {
        return zeroCrossingHz(mono(*gameSounds().clip(name)), from, to);
    };
    EXPECT_LT(crossings("wrong", 0.1, 1.2), 600.0);
    EXPECT_GT(crossings("pass", 0.05, 0.6), 500.0);
    EXPECT_GT(crossings("water_run", 0.6, 4.5), 500.0);
    EXPECT_NEAR(crossings("number", 0.002, 0.03), 1650.0, 250.0);
    // The explosion starts bright and ends as a low rumble.
    EXPECT_GT(crossings("bomb", 0.0, 0.05), 4 * crossings("bomb", 0.6, 1.2));
}

}  // namespace
