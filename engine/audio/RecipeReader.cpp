/*
 * Builds a SoundRecipe by walking the JSON from the top down, with a helper for each kind of
 * object in it. A helper that opens an object wraps it in a RecipeFields, reads the fields it
 * knows and calls finish() so that leftovers are reported; readVoice and readSong read from their
 * caller's RecipeFields and leave finish() to the caller. Instruments must be read before tracks,
 * which refer to them by index and take their key from them. Limits that depend on several fields
 * together, such as length, loop fit and cost, are checked once the recipe is filled. Problems
 * leave as exceptions, so a caller never receives a half-read recipe.
 */
#include "engine/audio/RecipeReader.h"

#include <map>
#include <sstream>

#include "engine/audio/NoteSequence.h"
#include "engine/audio/RecipeCost.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/RecipeFields.h"

namespace eng {
namespace {

using nlohmann::json;
constexpr double kMaxSeconds = 120.0;
constexpr double kTopHz = 20000.0;
// The notes of all tracks, repeats counted: the game's music plays 434, and a recipe's
// notes are all held while it is read.
constexpr size_t kMaxNotes = 20000;

// A stream's default format keeps six significant digits and drops trailing zeros, so 120.0 reads
// "120" in a message where std::to_string would give "120.000000".
std::string decimal(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Makes the path of an array element for error messages: "parts" and 2 give "parts[2]".
std::string indexed(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// The field must be present: child() gives nullptr for an absent one and the pointer is used
// unchecked, so callers ask has() first.
const json& arrayAt(RecipeFields& f, const std::string& key) {
    const json* v = f.child(key);
    if (!v->is_array()) f.fail(key, "expected an array");
    return *v;
}

// An absent object leaves rate and depth at 0, which Lfo::active() takes as off. Once the object
// is written the rate falls back to 5, so a depth alone is enough to switch it on. The caller sets
// maxDepth because the unit differs: semitones for vibrato, octaves for a filter's wobble, a
// fraction of the level for tremolo.
Lfo readLfo(RecipeFields& parent, const std::string& key, double maxDepth) {
    Lfo lfo;
    const json* v = parent.child(key);
    if (!v) return lfo;
    RecipeFields f(*v, parent.pathOf(key));
    lfo.rate = f.number("rate", 5.0, 0.0, 200.0);
    lfo.depth = f.number("depth", 0.0, 0.0, maxDepth);
    lfo.delay = f.number("delay", 0.0, 0.0, kMaxSeconds);
    f.finish();
    return lfo;
}

Envelope readEnvelope(RecipeFields& parent) {
    Envelope env;
    const json* v = parent.child("env");
    if (!v) return env;
    RecipeFields f(*v, parent.pathOf("env"));
    env.attack = f.number("attack", env.attack, 0.0, kMaxSeconds);
    env.decay = f.number("decay", env.decay, 0.0, kMaxSeconds);
    env.sustain = f.number("sustain", env.sustain, 0.0, 1.0);
    env.release = f.number("release", env.release, 0.0, kMaxSeconds);
    f.finish();
    return env;
}

// Type and cutoff are required, so the fallbacks passed when they are read are never used: fail()
// does not return.
FilterParams readFilter(const json& v, const std::string& path) {
    RecipeFields f(v, path);
    FilterParams filter;
    if (!f.has("type")) f.fail("type", "missing (lowpass, highpass or bandpass)");
    // The index is cast straight to the enum, so these names must stay in the order of
    // FilterType's values.
    filter.type = FilterType(f.choice("type", 0, {"lowpass", "highpass", "bandpass"}));
    if (!f.has("cutoff")) f.fail("cutoff", "missing");
    filter.cutoff = f.curve("cutoff", 1000.0, 10.0, kTopHz, Curve::Glide::Geometric);
    filter.q = f.number("q", filter.q, 0.1, 40.0);
    filter.stages = f.integer("stages", 1, 1, 4);
    filter.wobble = readLfo(f, "wobble", 6.0);
    f.finish();
    return filter;
}

// Accepts one filter object or an array of them, kept in the order written. The path in errors
// follows the form used: "filter" for a single object, "filter[1]" for the second of an array. An
// empty array gives no filters, as leaving the field out does.
std::vector<FilterParams> readFilters(RecipeFields& parent) {
    std::vector<FilterParams> filters;
    const json* v = parent.child("filter");
    if (!v) return filters;
    std::string path = parent.pathOf("filter");
    if (v->is_array()) {
        for (size_t i = 0; i < v->size(); ++i)
            filters.push_back(readFilter((*v)[i], indexed(path, i)));
    } else {
        filters.push_back(readFilter(*v, path));
    }
    return filters;
}

// The fields shared by a one-off part and an instrument layer. A layer follows the note it
// plays unless it has a "freq" of its own (the click of a drum, say).
void readVoice(RecipeFields& f, VoiceParams& voice, bool layer) {
    // As with filter types, the names must stay in the order of the Wave enum.
    voice.wave = Wave(f.choice("wave", 0, {"sine", "square", "saw", "triangle", "noise"}));
    // A one-off part has no note to follow, so its pitch is its own even when "freq" is left out
    // and falls back to 440 Hz.
    voice.ownPitch = !layer || f.has("freq");
    voice.freq = f.curve("freq", 440.0, 1.0, kTopHz, Curve::Glide::Geometric, true);
    voice.pitch = f.curve("pitch", 0.0, -96.0, 96.0, Curve::Glide::Linear);
    voice.duty = f.number("duty", 0.5, 0.01, 0.99);
    // Writing "fm" at all turns modulation on: a ratio of 0 means none, and the lowest ratio
    // accepted here is 0.01.
    if (const json* fm = f.child("fm")) {
        RecipeFields g(*fm, f.pathOf("fm"));
        voice.fmRatio = g.number("ratio", 1.0, 0.01, 32.0);
        voice.fmIndex = g.curve("index", 1.0, 0.0, 50.0, Curve::Glide::Linear);
        g.finish();
    }
    voice.env = readEnvelope(f);
    voice.filters = readFilters(f);
    voice.vibrato = readLfo(f, "vibrato", 24.0);
    voice.tremolo = readLfo(f, "tremolo", 1.0);
    voice.gain = f.number("gain", 1.0, 0.0, 16.0);
    voice.pan = f.number("pan", 0.0, -1.0, 1.0);
    // The upper limit of 1 << 30 fits an int and the lower is 0, so the cast to unsigned keeps the
    // value.
    voice.seed = uint32_t(f.integer("seed", 1, 0, 1 << 30));
}

// Without the object the count stays 0, which the renderer takes as a plain part placed once. With
// it the count is at least 1, and even a single copy goes through the random offsets.
Scatter readScatter(RecipeFields& parent) {
    Scatter s;
    const json* v = parent.child("scatter");
    if (!v) return s;
    RecipeFields f(*v, parent.pathOf("scatter"));
    s.count = f.integer("count", 1, 1, 2000);
    s.spread = f.number("spread", 0.0, 0.0, kMaxSeconds);
    s.pitch = f.number("pitch", 0.0, 0.0, 48.0);
    s.gain = f.number("gain", 0.0, 0.0, 1.0);
    s.pan = f.number("pan", 0.0, 0.0, 1.0);
    s.seed = uint32_t(f.integer("seed", 1, 0, 1 << 30));
    f.finish();
    return s;
}

Part readPart(const json& v, const std::string& path) {
    RecipeFields f(v, path);
    Part part;
    // The voice comes first because the fallback for "length" is built from its envelope: with no
    // envelope written that is 0.005 + 0.1 = 0.105 s.
    readVoice(f, part.voice, false);
    part.start = f.number("start", 0.0, 0.0, kMaxSeconds);
    // Left out, a part is struck rather than held: its attack and decay play out in full.
    part.length =
        f.number("length", part.voice.env.attack + part.voice.env.decay, 0.0, kMaxSeconds);
    part.echo = f.number("echo", 0.0, 0.0, 1.0);
    part.scatter = readScatter(f);
    f.finish();
    return part;
}

double keyOf(RecipeFields& f) {
    std::string key = f.text("key", "A4");
    auto midi = NoteSequence::midiOf(key);
    if (!midi) f.fail("key", "\"" + key + "\" is not a note name");
    return *midi;
}

Instrument readInstrument(const std::string& name, const json& v, const std::string& path) {
    RecipeFields f(v, path);
    Instrument inst;
    inst.name = name;
    inst.legato = f.number("legato", inst.legato, 0.01, 1.0);
    inst.keyMidi = keyOf(f);
    // An instrument either lists its layers or is itself a single layer, with the voice fields
    // written directly on it. Mixing the two is an error: beside "layers" a field such as "wave"
    // is never read, and finish() reports it.
    if (f.has("layers")) {
        const json& layers = arrayAt(f, "layers");
        if (layers.empty()) f.fail("layers", "expected at least one layer");
        for (size_t i = 0; i < layers.size(); ++i) {
            RecipeFields g(layers[i], indexed(f.pathOf("layers"), i));
            inst.layers.emplace_back();
            readVoice(g, inst.layers.back(), true);
            g.finish();
        }
    } else {
        inst.layers.emplace_back();
        readVoice(f, inst.layers.back(), true);
    }
    f.finish();
    return inst;
}

// Notes may be split over several strings for legibility. The space added after each keeps the
// last note of one line from running into the first of the next: "A4" and "B4" become "A4 B4 ".
std::string noteText(RecipeFields& f) {
    const json* v = f.child("notes");
    if (!v) f.fail("notes", "missing");
    if (v->is_string()) return v->get<std::string>();
    if (!v->is_array()) f.fail("notes", "expected a string or an array of strings");
    std::string text;
    for (const auto& line : *v) {
        if (!line.is_string()) f.fail("notes", "expected a string or an array of strings");
        text += line.get<std::string>() + " ";
    }
    return text;
}

// The recipe passed in is still being filled: beatsPerBar, the instruments and the earlier tracks
// must already be in it.
Track readTrack(const json& v, const std::string& path, const SoundRecipe& recipe,
                const std::map<std::string, int>& instruments) {
    RecipeFields f(v, path);
    Track track;
    std::string name = f.text("instrument", "");
    auto it = instruments.find(name);
    if (it == instruments.end()) f.fail("instrument", "no instrument called \"" + name + "\"");
    track.instrument = it->second;
    double step = f.number("step", 1.0, 1.0 / 64, 64.0);
    int transpose = f.integer("transpose", 0, -48, 48);
    int repeat = f.integer("repeat", 1, 1, 1000);
    double at = f.number("at", 0.0, 0.0, 4096.0);
    track.gain = f.number("gain", 1.0, 0.0, 16.0);
    track.pan = f.number("pan", 0.0, -1.0, 1.0);
    track.echo = f.number("echo", 0.0, 0.0, 1.0);
    auto seq = NoteSequence::parse(noteText(f), f.pathOf("notes"), step, recipe.beatsPerBar,
                                   recipe.instruments[size_t(track.instrument)].keyMidi);
    // The total is checked before the repeats are copied out, so an oversized recipe is refused
    // without holding its notes. With no earlier tracks, 30 notes repeated 1000 times make 30000
    // and fail.
    size_t before = 0;
    for (const Track& t : recipe.tracks) before += t.notes.size();
    if (before + size_t(repeat) * seq.notes.size() > kMaxNotes) {
        f.fail("repeat", "makes " + std::to_string(before + size_t(repeat) * seq.notes.size()) +
                             " notes in all; a recipe plays at most " + std::to_string(kMaxNotes));
    }
    // Each round is shifted by the length of the whole sequence. With at = 8 and a sequence of 4
    // beats, the note at beat 1 lands on 9, 13 and 17 in the first three rounds.
    for (int r = 0; r < repeat; ++r) {
        for (Note n : seq.notes) {
            n.beat += at + r * seq.beats;
            n.midi += transpose;
            track.notes.push_back(n);
        }
    }
    f.finish();
    return track;
}

// Song fields sit at the top level of the recipe, so "tracks" and "echo" are already full paths
// for errors.
void readSong(RecipeFields& f, SoundRecipe& recipe) {
    recipe.tempo = f.number("tempo", recipe.tempo, 20.0, 400.0);
    recipe.beatsPerBar = f.number("beatsPerBar", recipe.beatsPerBar, 1.0, 32.0);
    // The fallback 0 lies below the accepted range, so it stands for a song length that was not
    // given.
    recipe.bars = f.integer("bars", 0, 1, 1000);
    std::map<std::string, int> names;
    if (const json* v = f.child("instruments")) {
        if (!v->is_object()) f.fail("instruments", "expected an object of named instruments");
        for (const auto& item : v->items()) {
            // Taken before the push, the size is the index the new instrument will have.
            names[item.key()] = int(recipe.instruments.size());
            recipe.instruments.push_back(readInstrument(
                item.key(), item.value(), f.pathOf("instruments") + "." + item.key()));
        }
    }
    if (f.has("tracks")) {
        const json& tracks = arrayAt(f, "tracks");
        for (size_t i = 0; i < tracks.size(); ++i) {
            recipe.tracks.push_back(readTrack(tracks[i], indexed("tracks", i), recipe, names));
        }
    }
    if (const json* v = f.child("echo")) {
        RecipeFields g(*v, "echo");
        recipe.echo.beats = g.number("beats", recipe.echo.beats, 0.01, 16.0);
        recipe.echo.feedback = g.number("feedback", recipe.echo.feedback, 0.0, 0.95);
        recipe.echo.damp = g.number("damp", recipe.echo.damp, 0.0, 0.99);
        recipe.echo.level = g.number("level", recipe.echo.level, 0.0, 1.0);
        g.finish();
    }
}

// A loop repeats from its start, so nothing may begin after its end; tails ring over it.
void checkFitsLoop(const SoundRecipe& recipe, RecipeFields& f) {
    // A given duration wins over the bars. The renderer works out the loop's length by the same
    // rule, and the two must stay in step.
    double loopSeconds = recipe.duration > 0
                             ? recipe.duration
                             : recipe.bars * recipe.beatsPerBar * recipe.beatSeconds();
    if (loopSeconds <= 0) f.fail("loop", "a loop needs a duration or a number of bars");
    for (size_t i = 0; i < recipe.tracks.size(); ++i) {
        for (const Note& n : recipe.tracks[i].notes) {
            // Beats made of fractions such as 1/3 can add up to a hair past the end, so a
            // microsecond over is let through.
            if ((n.beat + n.beats) * recipe.beatSeconds() > loopSeconds + 1e-6) {
                throw RecipeError(indexed("tracks", i) + ".notes",
                                  "runs past the end of the loop at beat " +
                                      decimal(loopSeconds / recipe.beatSeconds()));
            }
        }
    }
    for (size_t i = 0; i < recipe.parts.size(); ++i) {
        // A start exactly at the end is refused too, as the loop has already wrapped by then.
        if (recipe.parts[i].start >= loopSeconds) {
            throw RecipeError(indexed("parts", i) + ".start", "starts after the end of the loop");
        }
    }
}

// Everything lands in one buffer of the whole clip, so no sound may run on for minutes.
void checkLength(const SoundRecipe& recipe, RecipeFields& f) {
    auto tooLong = [](double seconds) {
        return "runs to " + decimal(seconds) + " s; a sound lasts at most " + decimal(kMaxSeconds) +
               " s";
    };
    double song = recipe.bars * recipe.beatsPerBar * recipe.beatSeconds();
    if (song > kMaxSeconds) f.fail("bars", tooLong(song));
    for (size_t i = 0; i < recipe.tracks.size(); ++i) {
        for (const Note& n : recipe.tracks[i].notes) {
            double end = (n.beat + n.beats) * recipe.beatSeconds();
            if (end > kMaxSeconds) throw RecipeError(indexed("tracks", i) + ".notes", tooLong(end));
        }
    }
    for (size_t i = 0; i < recipe.parts.size(); ++i) {
        const Part& p = recipe.parts[i];
        // Takes the latest a scattered copy can start: start 100, spread 15 and length 10 give 125
        // s, which is too long.
        double end = p.start + p.scatter.spread + p.length;
        if (end > kMaxSeconds) throw RecipeError(indexed("parts", i) + ".length", tooLong(end));
    }
}

}  // namespace

SoundRecipe RecipeReader::read(const json& v) {
    RecipeFields f(v, "");
    SoundRecipe recipe;
    recipe.peak = f.number("peak", recipe.peak, 0.01, 1.0);
    // As with bars, 0 is outside the range and means not given; the length is then worked out from
    // the content.
    recipe.duration = f.number("duration", 0.0, 0.001, kMaxSeconds);
    recipe.loop = f.flag("loop", false);
    readSong(f, recipe);
    if (f.has("parts")) {
        const json& parts = arrayAt(f, "parts");
        for (size_t i = 0; i < parts.size(); ++i) {
            recipe.parts.push_back(readPart(parts[i], indexed("parts", i)));
        }
    }
    if (recipe.parts.empty() && recipe.tracks.empty()) {
        f.fail("parts", "a recipe needs parts or tracks to make a sound");
    }
    checkLength(recipe, f);
    if (recipe.loop) checkFitsLoop(recipe, f);
    // Comes after everything that reads from f, since a field not yet read would be reported as
    // unknown.
    f.finish();
    const RecipeCost cost = RecipeCost::of(recipe);
    if (cost.work > kMaxRecipeWork) {
        // The cost comes from the recipe as a whole, so the field is left empty and the message
        // holds the problem alone.
        throw RecipeError("", "costs " + decimal(cost.work) +
                                  " s of sound made to render; a recipe may cost at most " +
                                  decimal(kMaxRecipeWork) + " s");
    }
    return recipe;
}

}  // namespace eng
