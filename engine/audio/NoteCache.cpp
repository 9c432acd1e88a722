#include "engine/audio/NoteCache.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NoteSequence.h"
#include "engine/audio/ParallelFor.h"
#include "engine/audio/VoiceRenderer.h"

namespace eng {
namespace {

int frameOf(double seconds) {
    return VoiceRenderer::framesOf(seconds);
}

struct VoiceJob {
    const VoiceParams* layer;
    double midi, gate;
    int frames;
    std::vector<float>* out;
};

struct ChordJob {
    const Instrument* instrument;
    float pan;
    const std::vector<double>* midis;
    double gate;
    MixBus* out;
};

}  // namespace

float NoteCache::panOf(const VoiceParams& layer, float trackPan) {
    return std::clamp(float(layer.pan) + trackPan, -1.0f, 1.0f);
}

std::vector<NoteCache::Strike> NoteCache::strikesOf(const SoundRecipe& recipe, const Track& track) {
    const double legato = recipe.instruments[size_t(track.instrument)].legato;
    std::vector<Strike> strikes;
    const Note* first = nullptr;
    for (const Note& n : track.notes) {
        bool sameChord = first && n.beat == first->beat && n.beats == first->beats &&
                         n.velocity == first->velocity;
        if (!sameChord) {
            first = &n;
            strikes.push_back({n.beat * recipe.beatSeconds(),
                               n.beats * recipe.beatSeconds() * legato,
                               float(track.gain * n.velocity),
                               {}});
        }
        strikes.back().midis.push_back(n.midi);
    }
    return strikes;
}

NoteCache::NoteCache(const SoundRecipe& recipe, unsigned workers) {
    std::vector<VoiceJob> voiceJobs;
    std::vector<ChordJob> chordJobs;
    for (const Track& track : recipe.tracks) {
        const Instrument& inst = recipe.instruments[size_t(track.instrument)];
        for (const Strike& s : strikesOf(recipe, track)) {
            for (double midi : s.midis) {
                for (const VoiceParams& layer : inst.layers) {
                    auto [it, fresh] = voices_.try_emplace(VoiceKey{&layer, midi, frameOf(s.gate)});
                    if (fresh) {
                        int frames = VoiceRenderer::frames(layer, s.gate);
                        voiceJobs.push_back({&layer, midi, s.gate, frames, &it->second});
                    }
                }
            }
            if (s.midis.size() < 2) continue;
            ChordKey key{&inst, float(track.pan), s.midis, frameOf(s.gate)};
            auto [it, fresh] = chords_.try_emplace(key, 0, 2, false);
            if (fresh) {
                chordJobs.push_back(
                    {&inst, float(track.pan), &std::get<2>(it->first), s.gate, &it->second});
            }
        }
    }
    // Longest first, so no thread is left with a long voice at the end.
    std::sort(voiceJobs.begin(), voiceJobs.end(),
              [](const VoiceJob& a, const VoiceJob& b) { return a.frames > b.frames; });
    parallelFor(voiceJobs.size(), workers, [&](size_t i) {
        const VoiceJob& job = voiceJobs[i];
        *job.out = VoiceRenderer::render(*job.layer, job.gate, NoteSequence::hzOf(job.midi));
    });
    parallelFor(chordJobs.size(), workers, [&](size_t i) {
        const ChordJob& job = chordJobs[i];
        int frames = 0;
        for (const VoiceParams& layer : job.instrument->layers) {
            frames = std::max(frames, VoiceRenderer::frames(layer, job.gate));
        }
        MixBus mix(frames, 2, false);
        for (double midi : *job.midis) {
            for (const VoiceParams& layer : job.instrument->layers) {
                mix.add(voice(layer, midi, job.gate), 0, float(layer.gain), panOf(layer, job.pan));
            }
        }
        *job.out = std::move(mix);
    });
}

const std::vector<float>& NoteCache::voice(const VoiceParams& layer, double midi,
                                           double gate) const {
    return voices_.at(VoiceKey{&layer, midi, frameOf(gate)});
}

const MixBus& NoteCache::chord(const Instrument& instrument, float pan,
                               const std::vector<double>& midis, double gate) const {
    return chords_.at(ChordKey{&instrument, pan, midis, frameOf(gate)});
}

}  // namespace eng
