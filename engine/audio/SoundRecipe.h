#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Curve.h"

namespace eng {

// A recipe as read from JSON and checked; the format is described in assets/sounds/README.md.
// Times are in seconds unless a name says beats.

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { LowPass, HighPass, BandPass };

struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.05;
};

// A slow sine that wobbles something: depth in semitones for vibrato, octaves for a filter
// cutoff, and 0..1 of the level for tremolo. It waits `delay`, then fades in over as long.
struct Lfo {
    double rate = 0, depth = 0, delay = 0;
    bool active() const { return rate > 0 && depth > 0; }
};

struct FilterParams {
    FilterType type = FilterType::LowPass;
    Curve cutoff{1000.0};
    double q = 0.707;
    int stages = 1;  // identical filters in a row, for a steeper slope
    Lfo wobble;
};

struct VoiceParams {
    Wave wave = Wave::Sine;
    Curve freq{440.0};
    bool ownPitch = true;  // false: an instrument layer that follows the note it plays
    Curve pitch{0.0};      // semitones on top of freq (or the note)
    double duty = 0.5;
    double fmRatio = 0;  // 0: no frequency modulation
    Curve fmIndex{0.0};
    Envelope env;
    std::vector<FilterParams> filters;
    Lfo vibrato, tremolo;
    double gain = 1.0, pan = 0.0;
    uint32_t seed = 1;
};

// Copies of a part sprinkled over time with random pitch, level and pan: bubbles, crackle.
struct Scatter {
    int count = 0;
    double spread = 0, pitch = 0, gain = 0, pan = 0;
    uint32_t seed = 1;
};

struct Part {
    VoiceParams voice;
    double start = 0, length = 0.1;
    double echo = 0;
    Scatter scatter;
};

struct Instrument {
    std::string name;
    std::vector<VoiceParams> layers;
    double legato = 0.9;    // fraction of a note's beats that the key is held
    double keyMidi = 69.0;  // the pitch of an "x" note
};

struct Note {
    double beat = 0, beats = 1;
    double midi = 69.0;
    double velocity = 1.0;
};

struct Track {
    int instrument = 0;
    std::vector<Note> notes;
    double gain = 1.0, pan = 0.0, echo = 0;
};

struct Echo {
    double beats = 0.75, feedback = 0.3, damp = 0.3, level = 0.5;
};

struct SoundRecipe {
    double peak = 0.9;
    double duration = 0;  // 0: until the last sound has died away (or `bars`, for a song)
    bool loop = false;
    std::vector<Part> parts;
    double tempo = 120, beatsPerBar = 4;
    int bars = 0;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;
    Echo echo;
    double beatSeconds() const { return 60.0 / tempo; }
    // Whether anything is sent to the echo at a level that is heard.
    bool usesEcho() const {
        return echo.level > 0 &&
               (std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.echo > 0; }) ||
                std::any_of(tracks.begin(), tracks.end(),
                            [](const Track& t) { return t.echo > 0; }));
    }
};

}  // namespace eng
