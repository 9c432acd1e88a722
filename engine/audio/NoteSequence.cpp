/*
 * Turns note text into a flat list of notes with start beats, and pitches into frequencies.
 * `parse` peels velocity and then length off each token, resolves the remaining pitches through
 * `midiOf`, and moves the running beat on by the token's length. A chord becomes adjacent notes
 * with equal start, length and velocity. Bad input throws with the token and its beat, so a caller
 * never gets a partial result.
 */
#include "engine/audio/NoteSequence.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/audio/RecipeError.h"

namespace eng {
namespace {

// The whole text must be a finite number: "4x" is refused, and so are "inf" and "nan", which stod
// itself accepts.
std::optional<double> numberOf(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(s, &used);
    } catch (...) {
        return std::nullopt;
    }
    if (used != s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    // getline drops an empty last part. Adding it back lets "C4+" be reported as a bad note
    // instead of passing as "C4".
    if (!s.empty() && s.back() == sep) parts.push_back("");
    return parts;
}

std::string beatsText(double beats) {
    std::ostringstream s;
    s << beats;
    return s.str();
}

}  // namespace

std::optional<double> NoteSequence::midiOf(const std::string& pitch) {
    if (pitch.empty()) return std::nullopt;
    // A leading digit means a MIDI number, which may be fractional: 60.5 lies a quarter tone above
    // C4.
    if (std::isdigit(static_cast<unsigned char>(pitch[0]))) {
        auto n = numberOf(pitch);
        if (!n || *n < 0 || *n > 127) return std::nullopt;
        return n;
    }
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = char(std::toupper(static_cast<unsigned char>(pitch[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b')) {
        // May leave 0..11 and so cross the octave: Cb4 is 5 * 12 - 1 = 59, the same as B3.
        semitone += pitch[i] == '#' ? 1 : -1;
        ++i;
    }
    std::string octaveText = pitch.substr(i);
    if (octaveText.empty() || octaveText.find('.') != std::string::npos) return std::nullopt;
    auto octave = numberOf(octaveText);
    if (!octave || *octave < -1 || *octave > 9) return std::nullopt;
    double midi = (*octave + 1) * 12 + semitone;
    // The octave check alone is not enough: G9 is 127, but G#9 would be 128.
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

double NoteSequence::hzOf(double midi) {
    // MIDI 69 is 440 Hz and every 12 steps double it, so 81 is 880 Hz.
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

NoteSequence::Result NoteSequence::parse(const std::string& text, const std::string& field,
                                         double stepBeats, double beatsPerBar, double keyMidi) {
    Result result;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        auto bad = [&](const std::string& why) {
            throw RecipeError(field,
                              "\"" + token + "\" at beat " + beatsText(result.beats) + ": " + why);
        };
        if (token == "|") {
            // Adding up fractions such as thirds may land just short of a bar, where the remainder
            // is almost a full bar, so the distance to the nearer bar line counts.
            double intoBar = std::fmod(result.beats, beatsPerBar);
            if (std::min(intoBar, beatsPerBar - intoBar) > 1e-6) {
                bad("bar line is not on a bar (" + beatsText(beatsPerBar) + " beats a bar)");
            }
            continue;
        }
        std::string pitches = token;
        double beats = stepBeats, velocity = 1.0;
        if (auto at = pitches.find('@'); at != std::string::npos) {
            auto v = numberOf(pitches.substr(at + 1));
            if (!v || *v < 0 || *v > 1) bad("velocity must be a number from 0 to 1");
            velocity = *v;
            pitches.erase(at);
        }
        if (auto colon = pitches.find(':'); colon != std::string::npos) {
            auto b = numberOf(pitches.substr(colon + 1));
            if (!b || *b <= 0 || *b > 1024) bad("beats must be a number above 0");
            beats = *b;
            pitches.erase(colon);
        }
        if (pitches != "r") {
            for (const std::string& p : split(pitches, '+')) {
                auto midi = p == "x" ? std::optional<double>(keyMidi) : midiOf(p);
                if (!midi) bad("\"" + p + "\" is not a note");
                result.notes.push_back({result.beats, beats, *midi, velocity});
            }
        }
        // Once per token, not per note, so chord notes start together. With a step of 1, "C4:2 r
        // E4" starts E4 at beat 3 and is 4 beats long.
        result.beats += beats;
    }
    return result;
}

}  // namespace eng
