#include "engine/audio/RecipeRenderer.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <random>

#include "engine/audio/ClipStore.h"
#include "engine/audio/EchoEffect.h"
#include "engine/audio/MixBus.h"
#include "engine/audio/NoteCache.h"
#include "engine/audio/ParallelFor.h"
#include "engine/audio/StrokeMix.h"
#include "engine/audio/VoiceRenderer.h"

namespace eng {
namespace {

constexpr double kRate = AudioClip::kRate;

int frameOf(double seconds) {
    return VoiceRenderer::framesOf(seconds);
}

// The random numbers of a scatter, the same on every platform (std distributions are not).
class Dice {
public:
    explicit Dice(uint32_t seed) : engine_(seed) {}
    double unit() { return (engine_() >> 8) * (1.0 / 16777216.0); }
    double signedUnit() { return 2.0 * unit() - 1.0; }

private:
    std::mt19937 engine_;
};

struct Placed {
    VoiceParams voice;
    double start, gate, echo;
};

std::vector<Placed> placeParts(const SoundRecipe& recipe) {
    std::vector<Placed> placed;
    for (const Part& part : recipe.parts) {
        const Scatter& s = part.scatter;
        if (s.count == 0) {
            placed.push_back({part.voice, part.start, part.length, part.echo});
            continue;
        }
        Dice dice(s.seed);
        for (int i = 0; i < s.count; ++i) {
            Placed p{part.voice, part.start + dice.unit() * s.spread, part.length, part.echo};
            p.voice.pitch = p.voice.pitch.shifted(dice.signedUnit() * s.pitch);
            p.voice.gain *= 1.0 - dice.unit() * s.gain;
            p.voice.pan = std::clamp(p.voice.pan + dice.signedUnit() * s.pan, -1.0, 1.0);
            p.voice.seed = part.voice.seed + uint32_t(i) * 7919u;
            placed.push_back(std::move(p));
        }
    }
    return placed;
}

double loopSeconds(const SoundRecipe& recipe) {
    return recipe.duration > 0 ? recipe.duration
                               : recipe.bars * recipe.beatsPerBar * recipe.beatSeconds();
}

// Until the last release has died away and the echoes with it.
double oneShotSeconds(const SoundRecipe& recipe, const std::vector<Placed>& parts) {
    if (recipe.duration > 0) return recipe.duration;
    double end = recipe.bars * recipe.beatsPerBar * recipe.beatSeconds();
    for (const Placed& p : parts) {
        end = std::max(end, p.start + VoiceRenderer::frames(p.voice, p.gate) / kRate);
    }
    for (const Track& t : recipe.tracks) {
        const Instrument& inst = recipe.instruments[size_t(t.instrument)];
        for (const NoteCache::Strike& s : NoteCache::strikesOf(recipe, t)) {
            for (const VoiceParams& layer : inst.layers) {
                end = std::max(end, s.seconds + VoiceRenderer::frames(layer, s.gate) / kRate);
            }
        }
    }
    if (recipe.usesEcho()) end += EchoEffect(recipe.echo, recipe.beatSeconds()).tailSeconds();
    return end;
}

void mixTrack(const SoundRecipe& recipe, const Track& track, const NoteCache& cache, StrokeMix& mix,
              bool echo) {
    const Instrument& inst = recipe.instruments[size_t(track.instrument)];
    const float sendLevel = echo ? float(track.echo) : 0.0f;
    const float pan = float(track.pan);
    for (const NoteCache::Strike& s : NoteCache::strikesOf(recipe, track)) {
        int at = frameOf(s.seconds);
        for (double midi : s.midis) {
            for (const VoiceParams& layer : inst.layers) {
                const NoteCache::Voice& voice = cache.voice(layer, midi, s.gate);
                float gain = s.gain * float(layer.gain);
                mix.addMono(voice.steps, voice.unit, at, gain, NoteCache::panOf(layer, pan));
                if (sendLevel > 0) mix.addSend(voice.steps, voice.unit, at, gain * sendLevel);
            }
        }
    }
}

// Mixes the clip a stretch at a time straight into its store, so no whole-clip float bus is
// ever held, and mixes it once: the loudest sample, which sets the clip's scale, is only
// known at the end. Each stretch is kept as 16-bit steps of its own loudest sample until then,
// and finally scaled to the clip's level. A step of a stretch is at most the step of the
// finished clip, so the clip stays within a bit of a float mix.
class StretchRenderer {
public:
    StretchRenderer(const StrokeMix& mix, const EchoEffect* echo, double tailSeconds)
        : mix_(mix), echo_(echo), tailSeconds_(tailSeconds) {}

    // `mixed(frame)` is told each time the mix has passed a frame: what only earlier frames
    // needed may go.
    template <typename Mixed>
    void render(double peak, ClipStore& store, Mixed mixed) {
        const int n = mix_.frames();
        store.open(size_t(n) * 2);
        std::vector<float> units;
        units.reserve(size_t(n / kStretch + 1));
        float loudest = 0;
        mixOnce([&](int first, int count) {
            float top = MixBus::peakOf(dry_, size_t(count) * 2);
            loudest = std::max(loudest, top);
            units.push_back(top / 32767.0f);
            int16_t* out = store.draft(size_t(first) * 2, size_t(count) * 2);
            mixed(first + count);
            if (top > 0) {
                const float perStep = 32767.0f / top;
                // The offset lets truncation round to nearest for negative values too.
                for (int i = 0; i < count * 2; ++i)
                    out[i] = int16_t(int(dry_[i] * perStep + 32768.5f) - 32768);
            } else {
                std::fill(out, out + size_t(count) * 2, int16_t(0));
            }
            store.put();
        });
        for (int at = 0, s = 0; at < n; at += kStretch, ++s) {
            int count = std::min(kStretch, n - at);
            int16_t* samples = store.reopen(size_t(at) * 2, size_t(count) * 2);
            for (int i = 0; i < count * 2; ++i) dry_[i] = float(samples[i]) * units[size_t(s)];
            MixBus::toSamples(dry_, at, count, n, mix_.loops(), peak, loudest, samples);
            store.put();
        }
    }

private:
    static constexpr int kStretch = 4096;

    // Calls take(first, count) with dry_ holding frames [first, first + count) of the mix.
    template <typename Take>
    void mixOnce(Take take) {
        const int n = mix_.frames();
        std::optional<EchoEffect::Stream> echo;
        if (echo_) echo.emplace(*echo_);
        // A loop is primed with its own end so the first bars already carry the last bars'
        // echoes.
        if (echo && mix_.loops()) {
            int prime = std::min(n, int(tailSeconds_ * kRate));
            for (int at = n - prime; at < n; at += kStretch) {
                int count = std::min(kStretch, n - at);
                std::fill(send_, send_ + count, 0.0f);
                mix_.mixSend(at, count, send_);
                echo->run(send_, nullptr, count);
            }
        }
        for (int at = 0; at < n; at += kStretch) {
            int count = std::min(kStretch, n - at);
            std::fill(dry_, dry_ + size_t(count) * 2, 0.0f);
            mix_.mixDry(at, count, dry_);
            if (echo) {
                std::fill(send_, send_ + count, 0.0f);
                mix_.mixSend(at, count, send_);
                echo->run(send_, dry_, count);
            }
            take(at, count);
        }
    }

    const StrokeMix& mix_;
    const EchoEffect* echo_;
    double tailSeconds_;
    float dry_[kStretch * 2];
    float send_[kStretch];
};

}  // namespace

double RecipeRenderer::clipSeconds(const SoundRecipe& recipe) {
    return recipe.loop ? loopSeconds(recipe) : oneShotSeconds(recipe, placeParts(recipe));
}

int RecipeRenderer::clipFrames(const SoundRecipe& recipe) {
    return std::max(1, frameOf(clipSeconds(recipe)));
}

void RecipeRenderer::render(const SoundRecipe& recipe, AudioClip& clip, unsigned workers) {
    ClipSamples samples(clip);
    render(recipe, samples, workers);
}

void RecipeRenderer::render(const SoundRecipe& recipe, ClipStore& store, unsigned workers) {
    std::vector<Placed> parts = placeParts(recipe);
    double seconds = recipe.loop ? loopSeconds(recipe) : oneShotSeconds(recipe, parts);
    int frames = std::max(1, frameOf(seconds));

    // A song's notes are rendered on threads of their own while the parts and the buses are
    // made here; a jingle's few notes are not worth a thread.
    constexpr size_t kNotesWorthThreads = 64;
    size_t noteCount = 0;
    for (const Track& t : recipe.tracks) noteCount += t.notes.size();
    bool song = noteCount >= kNotesWorthThreads;
    std::future<NoteCache> notes;
    if (noteCount > 0) {
        notes = std::async(song ? backgroundLaunch() : std::launch::deferred,
                           [&recipe, song, frames, workers] {
                               return NoteCache(recipe, song ? workers : 1, frames);
                           });
    }

    bool echo = recipe.usesEcho();
    StrokeMix mix(frames, recipe.loop);

    std::vector<std::vector<float>> partVoices;
    partVoices.reserve(parts.size());  // the mix points into them
    for (const Placed& p : parts) {
        partVoices.push_back(VoiceRenderer::render(p.voice, p.gate));
        const std::vector<float>& voice = partVoices.back();
        int at = frameOf(p.start);
        mix.addMono(voice, at, float(p.voice.gain), float(p.voice.pan));
        if (echo && p.echo > 0) mix.addSend(voice, at, float(p.voice.gain * p.echo));
    }

    std::optional<NoteCache> cache;
    if (notes.valid()) {
        cache.emplace(notes.get());
        for (const Track& track : recipe.tracks) mixTrack(recipe, track, *cache, mix, echo);
    }

    std::optional<EchoEffect> effect;
    if (echo) effect.emplace(recipe.echo, recipe.beatSeconds());
    auto stretches = std::make_unique<StretchRenderer>(mix, effect ? &*effect : nullptr,
                                                       effect ? effect->tailSeconds() : 0.0);
    stretches->render(recipe.peak, store, [&](int mixed) {
        if (cache) cache->release(mixed);
    });
}

}  // namespace eng
