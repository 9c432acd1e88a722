/*
 * Estimates what a recipe costs to render without rendering it. Work is counted in seconds of
 * sound times the passes made over them: one to generate a voice, one for each filter stage, one
 * to mix it in, and one over the finished clip. Voice lengths and strikes come from the functions
 * NoteCache itself uses.
 */
#include "engine/audio/RecipeCost.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/audio/NoteCache.h"
#include "engine/audio/RecipeRenderer.h"
#include "engine/audio/VoiceRenderer.h"

namespace eng {
namespace {

constexpr double kRate = AudioClip::kRate;

double stagesOf(const VoiceParams& voice) {
    double stages = 1;
    for (const FilterParams& f : voice.filters) stages += f.stages;
    return stages;
}

double voiceSeconds(const VoiceParams& voice, double gate) {
    return VoiceRenderer::frames(voice, gate) / kRate;
}

}  // namespace

RecipeCost RecipeCost::of(const SoundRecipe& recipe) {
    RecipeCost cost;
    for (const Part& part : recipe.parts) {
        const double copies = std::max(1, part.scatter.count);
        const double seconds = voiceSeconds(part.voice, part.length);
        // Three copies of a 2 second voice with two filter stages cost 3 * 2 * (3 + 1) = 24.
        cost.work += copies * seconds * (stagesOf(part.voice) + 1);
    }
    // A song renders each distinct voice once and mixes every strike of it.
    std::set<std::tuple<const VoiceParams*, double, int>> voices;
    for (const Track& track : recipe.tracks) {
        const Instrument& inst = recipe.instruments[size_t(track.instrument)];
        for (const NoteCache::Strike& s : NoteCache::strikesOf(recipe, track)) {
            for (double midi : s.midis) {
                for (const VoiceParams& layer : inst.layers) {
                    const double seconds = voiceSeconds(layer, s.gate);
                    cost.work += seconds;
                    // The key must match NoteCache's, or repeats are miscounted. A 1 second voice
                    // with one filter stage, struck five times, costs 5 + 2 = 7.
                    if (voices.insert({&layer, midi, VoiceRenderer::framesOf(s.gate)}).second)
                        cost.work += seconds * stagesOf(layer);
                }
            }
        }
    }
    cost.clipSeconds = RecipeRenderer::clipSeconds(recipe);
    cost.work += cost.clipSeconds;
    return cost;
}

}  // namespace eng
