#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace eng {

// The note text of a track: tokens PITCH[:BEATS][@VELOCITY] separated by spaces, where PITCH
// is a note name (C4 is MIDI 60, F#3, Bb2), a MIDI number, a chord of them joined by '+',
// 'x' for the instrument's own key, or 'r' for a rest. '|' marks a bar line and must fall on
// one, which catches a miscounted bar where it happens rather than as a drifting track.
class NoteSequence {
public:
    struct Result {
        std::vector<Note> notes;
        double beats = 0;  // length of the sequence, rests included
    };

    static std::optional<double> midiOf(const std::string& pitch);
    static double hzOf(double midi);

    // Throws a RecipeError for `field` at the first bad token.
    static Result parse(const std::string& text, const std::string& field, double stepBeats,
                        double beatsPerBar, double keyMidi);
};

}  // namespace eng
