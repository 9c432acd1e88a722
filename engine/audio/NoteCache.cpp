/*
 * Plans a recipe's voices, then renders them. The constructor splits each track into strikes and
 * gives every distinct layer, pitch and gate length one entry in the map, noting the last clip
 * frame that needs it. Only when the map is complete do the threads start, each job filling its
 * own entry, so no lock is needed. Lookups rebuild the same key, which holds the layer's address:
 * the recipe must outlive the cache and its layers must not move.
 */
#include "engine/audio/NoteCache.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixBus.h"
#include "engine/audio/NoteSequence.h"
#include "engine/audio/ParallelFor.h"
#include "engine/audio/VoiceRenderer.h"
#include "engine/runtime/MemoryPolicy.h"

namespace eng {
namespace {

int frameOf(double seconds) {
    return VoiceRenderer::framesOf(seconds);
}

struct VoiceJob {
    const VoiceParams* layer;
    double midi, gate;
    int frames;
    NoteCache::Voice* out;
};

NoteCache::Voice stepsOf(const std::vector<float>& samples) {
    NoteCache::Voice v;
    float loudest = MixBus::peakOf(samples.data(), samples.size());
    // A silent voice would divide by zero below; it keeps its length as zeros, with a unit of 0.
    if (loudest <= 0) {
        v.steps.assign(samples.size(), 0);
        return v;
    }
    v.unit = loudest / 32767.0f;
    // With a peak of 0.5, a sample of -0.5 scales to -32767; the offset makes that 1.5, cut to 1,
    // and taking 32768 off gives -32767 again.
    const float perStep = 32767.0f / loudest;
    v.steps.resize(samples.size());
    // The offset lets truncation round to nearest for negative values too.
    for (size_t i = 0; i < samples.size(); ++i)
        v.steps[i] = int16_t(int(samples[i] * perStep + 32768.5f) - 32768);
    return v;
}

}  // namespace

float NoteCache::panOf(const VoiceParams& layer, float trackPan) {
    return std::clamp(float(layer.pan) + trackPan, -1.0f, 1.0f);
}

std::vector<NoteCache::Strike> NoteCache::strikesOf(const SoundRecipe& recipe, const Track& track) {
    const double legato = recipe.instruments[size_t(track.instrument)].legato;
    std::vector<Strike> strikes;
    const Note* first = nullptr;
    for (const Note& n : track.notes) {
        // Only neighbouring notes merge, and only on exact equality with the strike's first note.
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

NoteCache::NoteCache(const SoundRecipe& recipe, unsigned workers, int clipFrames) {
    std::vector<VoiceJob> voiceJobs;
    for (const Track& track : recipe.tracks) {
        const Instrument& inst = recipe.instruments[size_t(track.instrument)];
        for (const Strike& s : strikesOf(recipe, track)) {
            int at = frameOf(s.seconds);
            // In a loop of 48000 frames, a strike at frame 50000 starts at 2000.
            if (recipe.loop && clipFrames > 0) at %= clipFrames;
            for (double midi : s.midis) {
                for (const VoiceParams& layer : inst.layers) {
                    auto [it, fresh] = voices_.try_emplace(VoiceKey{&layer, midi, frameOf(s.gate)});
                    int frames = VoiceRenderer::frames(layer, s.gate);
                    if (fresh) voiceJobs.push_back({&layer, midi, s.gate, frames, &it->second});
                    // A voice of 300 frames struck at 900 in a clip of 1000 is needed until 1000,
                    // not 1200; the latest strike decides.
                    int last = int(std::min<long>(long(at) + frames, clipFrames));
                    it->second.lastFrame = std::max(it->second.lastFrame, last);
                }
            }
        }
    }
    // Longest first, so no thread is left with a long voice at the end.
    std::sort(voiceJobs.begin(), voiceJobs.end(),
              [](const VoiceJob& a, const VoiceJob& b) { return a.frames > b.frames; });
    parallelFor(voiceJobs.size(), workers, [&](size_t i) {
        const VoiceJob& job = voiceJobs[i];
        NoteCache::Voice made =
            stepsOf(VoiceRenderer::render(*job.layer, job.gate, NoteSequence::hzOf(job.midi)));
        // Field by field, because assigning the whole voice would reset the lastFrame set while
        // planning, and release() would free it too early.
        job.out->steps = std::move(made.steps);
        job.out->unit = made.unit;
    });
}

const NoteCache::Voice& NoteCache::voice(const VoiceParams& layer, double midi, double gate) const {
    return voices_.at(VoiceKey{&layer, midi, frameOf(gate)});
}

void NoteCache::release(int mixed) {
    for (auto& [key, v] : voices_) {
        // lastFrame is one past the end, so a voice ending exactly at `mixed` can go. Emptied ones
        // are skipped.
        if (v.lastFrame > mixed || v.steps.empty()) continue;
        releasedBytes_ += v.steps.capacity() * sizeof(int16_t);
        // Swapping with an empty vector gives the memory up, where clear() would keep the
        // capacity.
        std::vector<int16_t>().swap(v.steps);
    }
    // Most voices are small enough to live in the arenas of the threads that rendered them, so
    // freeing them alone would leave their pages in the process while the clip's come in.
    if (releasedBytes_ >= kTrimEveryBytes) {
        returnFreedHeap();
        releasedBytes_ = 0;
    }
}

size_t NoteCache::bytes() const {
    size_t total = 0;
    for (const auto& [key, v] : voices_) total += v.steps.capacity() * sizeof(int16_t);
    return total;
}

}  // namespace eng
