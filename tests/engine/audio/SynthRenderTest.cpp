#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AudioTestSupport.h"

namespace {

using namespace audiotest;

struct LengthCase {
    const char* what;
    const char* recipe;
    double seconds;
};

// How long a clip is follows from its recipe: held key plus release, a song's bars, or the
// duration asked for.
class ClipLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ClipLength, MatchesTheRecipe) {
    eng::AudioClip clip = render(GetParam().recipe);
    EXPECT_NEAR(clip.seconds(), GetParam().seconds, 1.5 / kRate);
    EXPECT_EQ(clip.samples.size() % 2, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, ClipLength,
    ::testing::Values(
        LengthCase{"held part", R"({"parts": [{"length": 0.5, "env": {"release": 0.1}}]})", 0.6},
        LengthCase{
            "struck part plays attack and decay",
            R"({"parts": [{"env": {"attack": 0.01, "decay": 0.2, "sustain": 0, "release": 0.05}}]})",
            0.26},
        LengthCase{"late start",
                   R"({"parts": [{"start": 1.0, "length": 0.25, "env": {"release": 0.25}}]})", 1.5},
        LengthCase{"duration wins", R"({"duration": 0.3, "parts": [{"length": 2}]})", 0.3},
        LengthCase{"song of bars loops at its bars",
                   R"({"loop": true, "tempo": 120, "bars": 2, "instruments": {"i": {}},
                       "tracks": [{"instrument": "i", "notes": "A4:4 A4:4"}]})",
                   4.0},
        LengthCase{"one-shot track ends with its last release",
                   R"({"tempo": 60, "instruments": {"i": {"legato": 1, "env": {"release": 0.5}}},
                       "tracks": [{"instrument": "i", "notes": "A4 r:2 A4"}]})",
                   4.5},
        LengthCase{"repeat and start beat",
                   R"({"tempo": 120, "instruments": {"i": {"legato": 1, "env": {"release": 0}}},
                       "tracks": [{"instrument": "i", "at": 2, "repeat": 3, "notes": "A4:0.5"}]})",
                   1.75}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

struct PitchCase {
    const char* freq;
    double hz;
};

class SinePitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(SinePitch, ZeroCrossingsGiveTheFrequency) {
    std::string recipe = std::string(R"({"parts": [{"freq": )") + GetParam().freq +
                         R"(, "length": 0.5, "env": {"attack": 0.01, "release": 0.01}}]})";
    auto x = mono(render(recipe));
    EXPECT_NEAR(zeroCrossingHz(x, 0.05, 0.45), GetParam().hz, GetParam().hz * 0.002);
}

INSTANTIATE_TEST_SUITE_P(Freqs, SinePitch,
                         ::testing::Values(PitchCase{"110", 110.0}, PitchCase{"440", 440.0},
                                           PitchCase{"3150", 3150.0}, PitchCase{"\"A4\"", 440.0},
                                           PitchCase{"\"C5\"", 523.2511},
                                           PitchCase{"\"F#2\"", 92.4986},
                                           PitchCase{"\"Bb3\"", 233.0819}));

TEST(SinePitch, TrackNotesAndTransposeSetThePitch) {
    auto x = mono(render(R"({"tempo": 60, "instruments": {"i": {"env": {"release": 0.01}}},
        "tracks": [{"instrument": "i", "transpose": -12, "notes": "A4:1 69:1 x:1"},
                   {"instrument": "i", "at": 3, "notes": "E5:1"}]})"));
    EXPECT_NEAR(zeroCrossingHz(x, 0.05, 0.8), 220.0, 0.5);
    EXPECT_NEAR(zeroCrossingHz(x, 1.05, 1.8), 220.0, 0.5);
    EXPECT_NEAR(zeroCrossingHz(x, 2.05, 2.8), 220.0, 0.5);  // "x" is the key, A4, transposed
    EXPECT_NEAR(zeroCrossingHz(x, 3.05, 3.8), 659.255, 1.0);
}

// A sweep glides geometrically: halfway from 200 to 800 Hz it is at 400, not 500.
TEST(SinePitch, SweepGlidesGeometrically) {
    auto x = mono(render(
        R"({"parts": [{"freq": [[0, 200], [1, 800]], "length": 1.2, "env": {"attack": 0.005}}]})"));
    EXPECT_NEAR(zeroCrossingHz(x, 0.0, 0.05), 200 * std::pow(4.0, 0.025), 6.0);
    EXPECT_NEAR(zeroCrossingHz(x, 0.475, 0.525), 400.0, 6.0);
    EXPECT_NEAR(zeroCrossingHz(x, 1.05, 1.15), 800.0, 2.0);
}

TEST(SinePitch, PitchCurveAndVibratoMoveAroundTheNote) {
    auto x = mono(render(R"({"parts": [
        {"freq": 300, "pitch": [[0, 12], [0.2, 12], [0.3, 0]], "length": 1.0,
         "vibrato": {"rate": 6, "depth": 1, "delay": 0.35}}]})"));
    EXPECT_NEAR(zeroCrossingHz(x, 0.02, 0.18), 600.0, 1.5);
    EXPECT_NEAR(zeroCrossingHz(x, 0.305, 0.345), 300.0, 1.5);
    // Once in, a semitone of vibrato swings the pitch by about 6% either way.
    double lowest = 1e9, highest = 0;
    for (double t = 0.7; t < 0.98; t += 0.02) {
        double hz = zeroCrossingHz(x, t, t + 0.02);
        lowest = std::min(lowest, hz);
        highest = std::max(highest, hz);
    }
    EXPECT_LT(lowest, 290.0);
    EXPECT_GT(highest, 310.0);
}

TEST(SinePitch, FrequencyModulationAddsHarmonics) {
    auto plain = mono(render(R"({"parts": [{"freq": 400, "length": 0.5}]})"));
    auto bell = mono(render(R"({"parts": [{"freq": 400, "length": 0.5,
                                          "fm": {"ratio": 1, "index": 2.5}}]})"));
    EXPECT_LT(toneLevel(plain, 800, 0.1, 0.4), 0.01 * toneLevel(plain, 400, 0.1, 0.4));
    EXPECT_GT(toneLevel(bell, 800, 0.1, 0.4), 0.3 * toneLevel(bell, 400, 0.1, 0.4));
    EXPECT_LT(toneLevel(bell, 600, 0.1, 0.4), 0.01 * toneLevel(bell, 400, 0.1, 0.4));  // harmonic
}

// Every wave at a moderate pitch keeps its fundamental; saw and square stay free of DC.
TEST(Waves, EachWaveHasItsPitchAndNoOffset) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        auto x = mono(render(std::string(R"({"parts": [{"wave": ")") + wave +
                             R"(", "freq": 250, "duty": 0.3, "length": 0.5}]})"));
        double mean = 0;
        for (size_t i = size_t(0.05 * kRate); i < size_t(0.45 * kRate); ++i) mean += x[i];
        mean /= 0.4 * kRate;
        EXPECT_NEAR(zeroCrossingHz(x, 0.05, 0.45), 250.0, 2.0) << wave;
        EXPECT_NEAR(mean, 0.0, 0.01) << wave;
    }
}

TEST(Waves, NoiseIsBroadAndFollowsItsSeed) {
    auto a = render(R"({"parts": [{"wave": "noise", "length": 0.2, "seed": 3}]})");
    auto b = render(R"({"parts": [{"wave": "noise", "length": 0.2, "seed": 3}]})");
    auto c = render(R"({"parts": [{"wave": "noise", "length": 0.2, "seed": 4}]})");
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    // White noise crosses zero about every other sample; a tone never does.
    EXPECT_GT(zeroCrossingHz(mono(a), 0.02, 0.18), 5000.0);
}

// A low-pass lets a low tone through and kills a high one, a high-pass the other way round.
// An unfiltered 50 Hz part beside the tone is the yardstick, as the clip is scaled to its peak.
TEST(Filters, PassTheirBandOnly) {
    auto passed = [](const char* type, int hz) {
        auto x = mono(render(std::string(R"({"parts": [{"freq": )") + std::to_string(hz) +
                             R"(, "length": 0.5, "filter": {"type": ")" + type +
                             R"(", "cutoff": 1000, "stages": 2}},
                                 {"freq": 50, "length": 0.5}]})"));
        return toneLevel(x, hz, 0.1, 0.45) / toneLevel(x, 50, 0.1, 0.45);
    };
    EXPECT_GT(passed("lowpass", 200), 10 * passed("lowpass", 8000));
    EXPECT_GT(passed("highpass", 8000), 10 * passed("highpass", 200));
    EXPECT_GT(passed("bandpass", 1000), 10 * passed("bandpass", 8000));
    EXPECT_GT(passed("bandpass", 1000), 10 * passed("bandpass", 120));
    EXPECT_NEAR(passed("lowpass", 200), 1.0, 0.1);
}

TEST(Filters, CutoffSweepDarkensNoiseOverTime) {
    auto x = mono(render(R"({"parts": [{"wave": "noise", "length": 1.0,
        "filter": {"type": "lowpass", "cutoff": [[0, 12000], [1, 150]]}}]})"));
    EXPECT_GT(zeroCrossingHz(x, 0.0, 0.1), 4 * zeroCrossingHz(x, 0.85, 0.95));
}

TEST(Envelope, FollowsAttackDecaySustainRelease) {
    auto clip = render(R"({"parts": [{"freq": 1000, "length": 0.4,
        "env": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})");
    auto x = mono(clip);
    // The tone's amplitude around time t; the clip peaks where the attack ends.
    auto level = [&](double t) { return toneLevel(x, 1000, t - 0.005, t + 0.005); };
    double top = peakOf(clip) / 32767.0;
    EXPECT_NEAR(level(0.05) / top, 0.5, 0.05);  // linear attack
    EXPECT_NEAR(level(0.25) / top, 0.5, 0.02);  // decayed to the sustain level
    EXPECT_NEAR(level(0.35) / top, 0.5, 0.02);
    double releasing = level(0.45) / top;  // a quarter into the release
    EXPECT_GT(releasing, 0.08);
    EXPECT_LT(releasing, 0.25);
    EXPECT_LT(level(0.59) / top, 0.01);
}

struct PeakCase {
    const char* recipe;
    double peak;
};

// The loudest sample lands exactly on the asked peak however loud the parts are, so nothing
// clips, and a quiet recipe is not left quiet.
class Peak : public ::testing::TestWithParam<PeakCase> {};

TEST_P(Peak, IsTheAskedLevelWithoutClipping) {
    auto clip = render(GetParam().recipe);
    EXPECT_NEAR(peakOf(clip), GetParam().peak * 32767, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Peak,
    ::testing::Values(
        PeakCase{R"({"parts": [{"length": 0.2}]})", 0.9},
        PeakCase{R"({"peak": 1, "parts": [{"wave": "square", "gain": 16, "length": 0.2},
                                           {"wave": "saw", "gain": 16, "length": 0.2}]})",
                 1.0},
        PeakCase{R"({"peak": 0.25, "parts": [{"gain": 0.001, "length": 0.2}]})", 0.25},
        PeakCase{R"({"peak": 0.6, "parts": [{"wave": "noise", "gain": 9, "length": 0.3,
                                              "scatter": {"count": 40, "spread": 0.1}}]})",
                 0.6}));

TEST(Peak, OneShotEndsOnSilence) {
    auto clip = render(R"({"duration": 0.2, "parts": [{"wave": "saw", "length": 1}]})");
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.samples.back(), 0);
    EXPECT_EQ(clip.samples[clip.samples.size() - 2], 0);
}

// What rings past the end of a loop comes back at its start, so playing it round and round
// has no seam: the first samples carry on from the last ones.
TEST(Loop, TailsWrapAroundAndTheSeamIsContinuous) {
    for (const char* echo : {"0", "0.6"}) {
        auto clip = render(std::string(R"({"loop": true, "tempo": 120, "bars": 1,
            "instruments": {"i": {"legato": 1, "env": {"attack": 0.01, "release": 0.8}}},
            "echo": {"beats": 0.5, "feedback": 0.5},
            "tracks": [{"instrument": "i", "echo": )") +
                           echo + R"(, "notes": "r:2 A3:2"}]})");
        auto x = mono(clip);
        ASSERT_EQ(x.size(), size_t(2 * kRate));
        // Nothing starts before beat 2, yet the release of the note is heard from the top.
        EXPECT_GT(rms(x, 0.0, 0.2), 0.05) << echo;
        double seam = std::abs(x.front() - x.back());
        double typicalStep = 2 * M_PI * 220 / kRate * rms(x, 0.0, 0.1) * std::sqrt(2.0);
        EXPECT_LT(seam, 3 * typicalStep) << echo;
    }
}

// The echoes of the last bar ring on into the first: the loop's start already carries them.
TEST(Loop, EchoesOfTheEndAreHeardAtTheStart) {
    auto x = mono(render(R"({"loop": true, "tempo": 120, "bars": 1,
        "instruments": {"i": {"legato": 1, "env": {"attack": 0.01, "release": 0.01}}},
        "echo": {"beats": 0.5, "feedback": 0.3, "level": 1},
        "tracks": [{"instrument": "i", "echo": 1, "notes": "r:3 A4:1"}]})"));
    double firstEcho = rms(x, 0.05, 0.2);  // the note ends the loop, its echo a beat later
    EXPECT_GT(firstEcho, 0.3 * rms(x, 1.6, 1.9));
    EXPECT_LT(rms(x, 1.1, 1.4), 0.1 * firstEcho);  // the echoes have died by then
}

// Scatter copies come from a seeded generator and a song's voices are rendered on several
// threads; neither may make two renders of one recipe differ.
TEST(Loop, EveryRenderOfARecipeIsTheSame) {
    const char* recipe = R"({"echo": {"beats": 0.25}, "tempo": 240,
        "parts": [{"freq": 900, "echo": 0.5,
                   "scatter": {"count": 20, "spread": 0.5, "pitch": 7, "gain": 0.5, "pan": 1}}],
        "instruments": {"keys": {"layers": [{"wave": "saw"}, {"wave": "noise", "gain": 0.1}]}},
        "tracks": [{"instrument": "keys", "echo": 0.3, "pan": 0.5,
                    "notes": "C4 D4 E4 F4 G4 A4 B4 C5 C4+E4+G4:2 D4+F4+A4:2 C4 C4+E4+G4:2"}]})";
    auto first = render(recipe);
    EXPECT_GT(peakOf(first), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(render(recipe).samples, first.samples);
}

TEST(Stereo, PanPutsAPartOnOneSide) {
    auto clip = render(R"({"parts": [{"pan": -1, "length": 0.2}, {"pan": 1, "freq": 660,
                                      "length": 0.2, "start": 0.3}]})");
    double left1 = 0, right1 = 0, left2 = 0, right2 = 0;
    for (size_t f = 0; f < clip.samples.size() / 2; ++f) {
        double l = std::abs(clip.samples[2 * f]), r = std::abs(clip.samples[2 * f + 1]);
        (f < size_t(0.25 * kRate) ? left1 : left2) += l;
        (f < size_t(0.25 * kRate) ? right1 : right2) += r;
    }
    EXPECT_GT(left1, 100 * (right1 + 1));
    EXPECT_GT(right2, 100 * (left2 + 1));
}

}  // namespace
