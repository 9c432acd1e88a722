#include "engine/audio/RecipeRenderer.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <random>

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

bool usesEcho(const SoundRecipe& recipe) {
    auto partEcho = [](const Part& p) { return p.echo > 0; };
    auto trackEcho = [](const Track& t) { return t.echo > 0; };
    return recipe.echo.level > 0 &&
           (std::any_of(recipe.parts.begin(), recipe.parts.end(), partEcho) ||
            std::any_of(recipe.tracks.begin(), recipe.tracks.end(), trackEcho));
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
    if (usesEcho(recipe)) end += EchoEffect(recipe.echo, recipe.beatSeconds()).tailSeconds();
    return end;
}

void mixTrack(const SoundRecipe& recipe, const Track& track, const NoteCache& cache, StrokeMix& mix,
              bool echo) {
    const Instrument& inst = recipe.instruments[size_t(track.instrument)];
    const float sendLevel = echo ? float(track.echo) : 0.0f;
    const float pan = float(track.pan);
    for (const NoteCache::Strike& s : NoteCache::strikesOf(recipe, track)) {
        int at = frameOf(s.seconds);
        if (s.midis.size() > 1) {
            const MixBus& chord = cache.chord(inst, pan, s.midis, s.gate);
            mix.addStereo(chord.data(), chord.frames(), at, s.gain);
        }
        for (double midi : s.midis) {
            for (const VoiceParams& layer : inst.layers) {
                const std::vector<float>& voice = cache.voice(layer, midi, s.gate);
                float gain = s.gain * float(layer.gain);
                if (s.midis.size() == 1) mix.addMono(voice, at, gain, NoteCache::panOf(layer, pan));
                if (sendLevel > 0) mix.addSend(voice, at, gain * sendLevel);
            }
        }
    }
}

// Mixes the clip a stretch at a time: once to find its loudest sample, once more to store it
// scaled into the clip's own samples. Mixing costs little beside rendering the voices, and
// this way no whole-clip float bus is ever held.
class StretchRenderer {
public:
    StretchRenderer(const StrokeMix& mix, const EchoEffect* echo, double tailSeconds)
        : mix_(mix), echo_(echo), tailSeconds_(tailSeconds) {}

    float loudest() {
        float top = 0;
        pass([&](const float* dry, int, int count) {
            top = std::max(top, MixBus::peakOf(dry, size_t(count) * 2));
        });
        return top;
    }
    void store(double peak, float loudest, AudioClip& clip) {
        clip.samples.assign(size_t(mix_.frames()) * 2, 0);
        pass([&](const float* dry, int first, int count) {
            MixBus::toSamples(dry, first, count, mix_.frames(), mix_.loops(), peak, loudest,
                              clip.samples.data() + size_t(first) * 2);
        });
    }

private:
    static constexpr int kStretch = 4096;

    template <typename Take>
    void pass(Take take) {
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
            take(dry_, at, count);
        }
    }

    const StrokeMix& mix_;
    const EchoEffect* echo_;
    double tailSeconds_;
    float dry_[kStretch * 2];
    float send_[kStretch];
};

}  // namespace

void RecipeRenderer::render(const SoundRecipe& recipe, AudioClip& clip) {
    // A song's notes are rendered on threads of their own while the parts and the buses are
    // made here; a jingle's few notes are not worth a thread.
    constexpr size_t kNotesWorthThreads = 64;
    size_t noteCount = 0;
    for (const Track& t : recipe.tracks) noteCount += t.notes.size();
    bool song = noteCount >= kNotesWorthThreads;
    std::future<NoteCache> notes;
    if (noteCount > 0) {
        notes = std::async(song ? std::launch::async : std::launch::deferred, [&recipe, song] {
            return NoteCache(recipe, song ? renderWorkers() : 1);
        });
    }

    std::vector<Placed> parts = placeParts(recipe);
    double seconds = recipe.loop ? loopSeconds(recipe) : oneShotSeconds(recipe, parts);
    int frames = std::max(1, frameOf(seconds));
    bool echo = usesEcho(recipe);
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
    float loudest = stretches->loudest();
    stretches->store(recipe.peak, loudest, clip);
}

}  // namespace eng
