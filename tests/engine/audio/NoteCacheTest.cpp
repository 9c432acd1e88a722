#include <gtest/gtest.h>

#include <cmath>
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
    const eng::NoteCache cache(song, 2);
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
    const eng::NoteCache cache(recipe, 1);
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

}  // namespace
