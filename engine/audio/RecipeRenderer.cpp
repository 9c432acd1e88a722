#include "engine/audio/RecipeRenderer.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <random>

#include "engine/audio/EchoEffect.h"
#include "engine/audio/MixBus.h"
#include "engine/audio/NoteCache.h"
#include "engine/audio/ParallelFor.h"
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

void mixTrack(const SoundRecipe& recipe, const Track& track, const NoteCache& cache, MixBus& dry,
              MixBus* send) {
    const Instrument& inst = recipe.instruments[size_t(track.instrument)];
    const float sendLevel = send ? float(track.echo) : 0.0f;
    const float pan = float(track.pan);
    for (const NoteCache::Strike& s : NoteCache::strikesOf(recipe, track)) {
        int at = frameOf(s.seconds);
        if (s.midis.size() > 1) dry.addBus(cache.chord(inst, pan, s.midis, s.gate), at, s.gain);
        for (double midi : s.midis) {
            for (const VoiceParams& layer : inst.layers) {
                const std::vector<float>& voice = cache.voice(layer, midi, s.gate);
                float gain = s.gain * float(layer.gain);
                if (s.midis.size() == 1) {
                    dry.add(voice, at, gain, NoteCache::panOf(layer, pan));
                }
                if (sendLevel > 0) send->add(voice, at, gain * sendLevel);
            }
        }
    }
}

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
    MixBus dry(frames, 2, recipe.loop);
    // The echo hears in mono; its ping-pong puts the space back.
    MixBus send(echo ? frames : 0, 1, recipe.loop);

    for (const Placed& p : parts) {
        std::vector<float> voice = VoiceRenderer::render(p.voice, p.gate);
        int at = frameOf(p.start);
        dry.add(voice, at, float(p.voice.gain), float(p.voice.pan));
        if (echo && p.echo > 0) send.add(voice, at, float(p.voice.gain * p.echo));
    }

    if (notes.valid()) {
        const NoteCache cache = notes.get();
        for (const Track& track : recipe.tracks) {
            mixTrack(recipe, track, cache, dry, echo ? &send : nullptr);
        }
    }

    if (echo) EchoEffect(recipe.echo, recipe.beatSeconds()).apply(send, dry);
    dry.toClip(recipe.peak, clip);
}

}  // namespace eng
