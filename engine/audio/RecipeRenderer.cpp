#include "engine/audio/RecipeRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "engine/audio/EchoEffect.h"
#include "engine/audio/NoteSequence.h"
#include "engine/audio/MixBus.h"
#include "engine/audio/VoiceRenderer.h"

namespace eng {
namespace {

constexpr double kRate = AudioClip::kRate;

int frameOf(double seconds) { return int(std::lround(seconds * kRate)); }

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
    VoiceSpec voice;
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

double noteGate(const SoundRecipe& recipe, const Track& track, const Note& note) {
    return note.beats * recipe.beatSeconds() * recipe.instruments[size_t(track.instrument)].legato;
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
        for (const Note& n : t.notes) {
            for (const auto& layer : recipe.instruments[size_t(t.instrument)].layers) {
                double sounding = VoiceRenderer::frames(layer, noteGate(recipe, t, n)) / kRate;
                end = std::max(end, n.beat * recipe.beatSeconds() + sounding);
            }
        }
    }
    if (usesEcho(recipe)) end += EchoEffect(recipe.echo, recipe.beatSeconds()).tailSeconds();
    return end;
}

float layerPan(const VoiceSpec& layer, float trackPan) {
    return std::clamp(float(layer.pan) + trackPan, -1.0f, 1.0f);
}

// Songs repeat the same notes many times: each distinct voice is rendered once. A chord's
// voices are mixed once too, so striking it again is a single add.
class NoteCache {
public:
    const std::vector<float>& voice(const VoiceSpec& layer, double midi, double gate) {
        VoiceKey key{&layer, midi, frameOf(gate)};
        auto it = voices_.find(key);
        if (it == voices_.end()) {
            it = voices_.emplace(key, VoiceRenderer::render(layer, gate, NoteSequence::hzOf(midi)))
                     .first;
        }
        return it->second;
    }

    const MixBus& chord(const Instrument& inst, float pan, const std::vector<double>& midis,
                        double gate) {
        ChordKey key{&inst, pan, midis, frameOf(gate)};
        auto it = chords_.find(key);
        if (it == chords_.end()) it = chords_.emplace(key, mixChord(inst, pan, midis, gate)).first;
        return it->second;
    }

private:
    using VoiceKey = std::tuple<const VoiceSpec*, double, int>;
    using ChordKey = std::tuple<const Instrument*, float, std::vector<double>, int>;

    MixBus mixChord(const Instrument& inst, float pan, const std::vector<double>& midis,
                    double gate) {
        int frames = 0;
        for (const auto& layer : inst.layers) {
            frames = std::max(frames, VoiceRenderer::frames(layer, gate));
        }
        MixBus mix(frames, 2, false);
        for (double midi : midis) {
            for (const auto& layer : inst.layers) {
                mix.add(voice(layer, midi, gate), 0, float(layer.gain), layerPan(layer, pan));
            }
        }
        return mix;
    }

    std::map<VoiceKey, std::vector<float>> voices_;
    std::map<ChordKey, MixBus> chords_;
};

// A chord's notes come one after another with the same start, length and velocity.
size_t chordEnd(const std::vector<Note>& notes, size_t first) {
    size_t end = first + 1;
    while (end < notes.size() && notes[end].beat == notes[first].beat &&
           notes[end].beats == notes[first].beats && notes[end].velocity == notes[first].velocity) {
        ++end;
    }
    return end;
}

void mixTrack(const SoundRecipe& recipe, const Track& track, NoteCache& cache, MixBus& dry,
              MixBus* send) {
    const Instrument& inst = recipe.instruments[size_t(track.instrument)];
    const float sendLevel = send ? float(track.echo) : 0.0f;
    for (size_t first = 0, end = 0; first < track.notes.size(); first = end) {
        end = chordEnd(track.notes, first);
        const Note& note = track.notes[first];
        int at = frameOf(note.beat * recipe.beatSeconds());
        double gate = noteGate(recipe, track, note);
        float gain = float(track.gain * note.velocity);
        if (end - first > 1) {
            std::vector<double> midis;
            for (size_t i = first; i < end; ++i) midis.push_back(track.notes[i].midi);
            dry.addBus(cache.chord(inst, float(track.pan), midis, gate), at, gain);
            if (sendLevel > 0) {
                for (double midi : midis) {
                    for (const auto& layer : inst.layers) {
                        send->add(cache.voice(layer, midi, gate), at,
                                  gain * sendLevel * float(layer.gain));
                    }
                }
            }
            continue;
        }
        for (const auto& layer : inst.layers) {
            const std::vector<float>& voice = cache.voice(layer, note.midi, gate);
            float layerGain = gain * float(layer.gain);
            dry.add(voice, at, layerGain, layerPan(layer, float(track.pan)));
            if (sendLevel > 0) send->add(voice, at, layerGain * sendLevel);
        }
    }
}

}  // namespace

void RecipeRenderer::render(const SoundRecipe& recipe, AudioClip& clip) {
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

    // One instrument at a time, so its voices are let go before the next one's are made.
    for (size_t i = 0; i < recipe.instruments.size(); ++i) {
        NoteCache cache;
        for (const Track& track : recipe.tracks) {
            if (size_t(track.instrument) == i) mixTrack(recipe, track, cache, dry, echo ? &send : nullptr);
        }
    }

    if (echo) EchoEffect(recipe.echo, recipe.beatSeconds()).apply(send, dry);
    dry.toClip(recipe.peak, clip);
}

}  // namespace eng
