#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "engine/audio/NoteCache.h"
#include "engine/audio/NoteSequence.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/VoiceRenderer.h"

namespace {

eng::SoundRecipe recipeOf(const nlohmann::json& j) {
    return eng::RecipeReader::read(j);
}

eng::SoundRecipe shippedSong() {
    std::ifstream in(std::string(QZ_SOURCE_ASSETS) + "/sounds/music.json");
    return recipeOf(nlohmann::json::parse(in));
}

// Frames of every distinct voice the tracks play: what one copy of each takes.
size_t distinctVoiceFrames(const eng::SoundRecipe& recipe) {
    std::set<std::tuple<const eng::VoiceParams*, double, int>> seen;
    size_t frames = 0;
    for (const eng::Track& t : recipe.tracks) {
        const eng::Instrument& inst = recipe.instruments[size_t(t.instrument)];
        for (const auto& s : eng::NoteCache::strikesOf(recipe, t))
            for (double midi : s.midis)
                for (const eng::VoiceParams& layer : inst.layers)
                    if (seen.insert({&layer, midi, eng::VoiceRenderer::framesOf(s.gate)}).second)
                        frames += size_t(eng::VoiceRenderer::frames(layer, s.gate));
    }
    return frames;
}

// The song holds every voice it plays through the whole mix: one 16-bit copy of each and
// nothing per chord, or the start-up's peak memory grows by megabytes.
TEST(NoteCache, TheSongKeepsOneCompactCopyOfEachVoice) {
    const eng::SoundRecipe song = shippedSong();
    const eng::NoteCache cache(song, 2, INT32_MAX);
    const size_t frames = distinctVoiceFrames(song);
    ASSERT_GT(frames, 0u);
    EXPECT_LE(cache.bytes(), frames * sizeof(int16_t));
    EXPECT_LT(cache.bytes(), 12u << 20);
}

// Each kept voice is its float render to within half a step, and its loudest sample uses the
// full 16 bits, so no precision is thrown away on quiet voices.
TEST(NoteCache, AVoiceKeepsItsRenderToHalfAStep) {
    const eng::SoundRecipe recipe = recipeOf(nlohmann::json::parse(R"({
        "tempo": 120, "bars": 1,
        "instruments": {"soft": {"layers": [
            {"wave": "saw", "gain": 0.05, "env": {"attack": 0.01, "decay": 0.1, "sustain": 0.2,
             "release": 0.1}, "filter": {"type": "lowpass", "cutoff": 900}}]}},
        "tracks": [{"instrument": "soft", "notes": "C4+E4:2 G4:2"}]
    })"));
    const eng::NoteCache cache(recipe, 1, INT32_MAX);
    const eng::Instrument& inst = recipe.instruments[0];
    for (const auto& s : eng::NoteCache::strikesOf(recipe, recipe.tracks[0])) {
        for (double midi : s.midis) {
            SCOPED_TRACE(midi);
            const eng::VoiceParams& layer = inst.layers[0];
            const auto& kept = cache.voice(layer, midi, s.gate);
            const std::vector<float> exact =
                eng::VoiceRenderer::render(layer, s.gate, eng::NoteSequence::hzOf(midi));
            ASSERT_EQ(kept.steps.size(), exact.size());
            ASSERT_GT(kept.unit, 0.0f);
            int loudestStep = 0;
            double worst = 0;
            for (size_t i = 0; i < exact.size(); ++i) {
                loudestStep = std::max(loudestStep, std::abs(int(kept.steps[i])));
                worst = std::max(worst, std::fabs(kept.steps[i] * double(kept.unit) - exact[i]));
            }
            EXPECT_EQ(loudestStep, 32767);
            EXPECT_LE(worst, 0.505 * kept.unit);  // the unit itself is rounded to a float
        }
    }
}

// The mix runs from a clip's first frame to its last: a voice goes once no strike of it is
// still to be heard, and a loop's last note, which rings on into the start, stays to the end.
TEST(NoteCache, AVoiceGoesOnceTheMixHasPassedItsLastStrike) {
    const eng::SoundRecipe loop = recipeOf(nlohmann::json::parse(R"({
        "tempo": 120, "bars": 1, "loop": true,
        "instruments": {"keys": {"legato": 0.9, "layers": [
            {"wave": "sine", "env": {"attack": 0.01, "decay": 0.1, "sustain": 0.5,
             "release": 0.3}}]}},
        "tracks": [{"instrument": "keys", "notes": "C4 r r E4"}]
    })"));
    const int clipFrames = eng::VoiceRenderer::framesOf(2.0);
    eng::NoteCache cache(loop, 1, clipFrames);
    const auto strikes = eng::NoteCache::strikesOf(loop, loop.tracks[0]);
    ASSERT_EQ(strikes.size(), 2u);
    const eng::VoiceParams& layer = loop.instruments[0].layers[0];
    auto kept = [&](const eng::NoteCache::Strike& s) {
        return !cache.voice(layer, s.midis[0], s.gate).steps.empty();
    };
    const int firstEnds = eng::VoiceRenderer::frames(layer, strikes[0].gate);
    struct Step {
        int mixed;
        bool first, last;
    };
    const Step steps[] = {{0, true, true},
                          {firstEnds - 1, true, true},
                          {firstEnds, false, true},
                          {clipFrames - 1, false, true},
                          {clipFrames, false, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mixed);
        cache.release(step.mixed);
        EXPECT_EQ(kept(strikes[0]), step.first);
        EXPECT_EQ(kept(strikes[1]), step.last);
    }
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
