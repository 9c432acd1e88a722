/*
 * Feeds Synth::render one broken recipe after another and checks the refusal: a false return, an
 * error made of field path and problem, and a clip left empty. The test body is shared, and each
 * row of the table at the end supplies a recipe with the path and wording to expect. Longer
 * recipes are built as strings above the table, mostly by song, which puts a valid tempo and
 * instrument around the broken track.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/audio/Synth.h"

namespace {

// Holds bare pointers, so a recipe passed through c_str() must come from a string that outlives
// the tests, as the constants below do.
struct BadRecipe {
    const char* recipe;
    const char* field;    // the error must start with this field path
    const char* problem;  // and say this about it
};

// GoogleTest finds this by argument lookup and shows the recipe's text when a case fails, instead
// of a dump of the struct.
void PrintTo(const BadRecipe& bad, std::ostream* os) {
    *os << bad.recipe;
}

// A malformed recipe is refused with the field that is wrong and what is wrong with it, and
// leaves no half-made clip behind.
class MalformedRecipe : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(MalformedRecipe, NamesTheField) {
    eng::AudioClip clip;
    // Samples from before, so that the last check shows render emptied the clip rather than never
    // touched it.
    clip.samples = {1, 2, 3, 4};
    std::string error;
    ASSERT_FALSE(eng::Synth::render(nlohmann::json::parse(GetParam().recipe), clip, error));
    std::string field = GetParam().field;
    // rfind from position 0 matches only a prefix. The ": " closes the path, so "parts" does not
    // accept an error about "parts[0].wave". An empty field accepts any start, leaving the problem
    // text to decide.
    EXPECT_EQ(error.rfind(field.empty() ? "" : field + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
    EXPECT_TRUE(clip.samples.empty());
}

constexpr const char* kSong = R"("tempo": 120, "instruments": {"lead": {}})";

std::string song(const std::string& rest) {
    return std::string("{") + kSong + ", " + rest + "}";
}

// The bar line comes after 3 beats, but a bar has 4.
const std::string kBarLine = song(R"("tracks": [{"instrument": "lead", "notes": "A4:3 | A4"}])");
const std::string kBadToken = song(R"("tracks": [{"instrument": "lead", "notes": "A4 H4:1"}])");
const std::string kBadBeats = song(R"("tracks": [{"instrument": "lead", "notes": "A4:0"}])");
const std::string kBadVelocity = song(R"("tracks": [{"instrument": "lead", "notes": "A4@2"}])");
const std::string kNoInstrument = song(R"("tracks": [{"instrument": "bass", "notes": "A4"}])");
// 3 + 2 beats make 5, one more than the single bar of the loop holds.
const std::string kPastLoop =
    song(R"("loop": true, "bars": 1, "tracks": [{"instrument": "lead", "notes": "A4:3 A4:2"}])");
// At tempo 120 four beats last 2 s, so 100 repeats would take 200 s. The error says 122 s because
// the 61st note is the first to end past the 120 s limit.
const std::string kTooLong = song(R"("tracks": [{"instrument": "lead", "repeat": 100,
    "notes": "A4:4"}])");
// Within every field's range, yet minutes of work: refused by its cost before any is done.
const std::string kCostly =
    R"({"parts": [{"wave": "noise", "length": 120, "scatter": {"count": 2000},
    "filter": [{"type": "lowpass", "cutoff": 900, "stages": 4}, {"type": "lowpass", "cutoff": 900,
    "stages": 4}, {"type": "lowpass", "cutoff": 900, "stages": 4}]}]})";
// Forty thousand notes, each within the song's length, held before any is played.
const std::string kManyNotes = song(R"("tempo": 400, "tracks": [{"instrument": "lead",
    "repeat": 1000, "step": 0.0625, "notes": ")" +
                                    [] {
                                        // Forty notes times the 1000 repeats make 40000, twice the
                                        // 20000 allowed. The error is expected on repeat, not on
                                        // notes.
                                        std::string notes;
                                        for (int i = 0; i < 40; ++i) notes += "A4 ";
                                        return notes;
                                    }() +
                                    R"("}])");
// The first layer is valid, so the path must carry the index of the second.
const std::string kLayerField = R"({"instruments": {"pad": {"layers": [{"wave": "saw"},
    {"wave": "sine", "env": {"sustain": 1.5}}]}}, "tracks": []})";

// Rows that expect parts[1] or filter[1] likewise put a valid element first. Misspelt names such
// as "atack" must be refused, not skipped in favour of a default. For the length limit, 40 bars of
// 4 beats at tempo 60 come to 160 s, and a part starting at 100 s for 30 s runs to 130 s.
INSTANTIATE_TEST_SUITE_P(
    Recipes, MalformedRecipe,
    ::testing::Values(
        BadRecipe{"[1, 2]", "", "expected an object"},
        BadRecipe{"{}", "parts", "needs parts or tracks"},
        BadRecipe{R"({"parts": [{"wave": "sqare"}]})", "parts[0].wave", "expected one of sine"},
        BadRecipe{R"({"parts": [{}, {"env": {"attack": -1}}]})", "parts[1].env.attack",
                  "must be between"},
        BadRecipe{R"({"parts": [{"env": {"atack": 0.1}}]})", "parts[0].env.atack", "unknown field"},
        BadRecipe{R"({"parts": [{"fitler": {"type": "lowpass"}}]})", "parts[0].fitler",
                  "unknown field"},
        BadRecipe{R"({"parts": [{"filter": {"type": "lowpass"}}]})", "parts[0].filter.cutoff",
                  "missing"},
        BadRecipe{R"({"parts": [{"filter": [{"type": "lowpass", "cutoff": 500},
                                            {"type": "notch", "cutoff": 500}]}]})",
                  "parts[0].filter[1].type", "expected one of"},
        BadRecipe{R"({"parts": [{"freq": "H4"}]})", "parts[0].freq", "\"H4\" is not a note name"},
        BadRecipe{R"({"parts": [{"freq": [[0.5, 200], [0.1, 300]]}]})", "parts[0].freq[1]",
                  "time order"},
        BadRecipe{R"({"parts": [{"freq": [[0, 200, 1]]}]})", "parts[0].freq[0]",
                  "expected [seconds, value]"},
        BadRecipe{R"({"parts": [{"gain": "loud"}]})", "parts[0].gain", "expected a number"},
        BadRecipe{R"({"parts": [{"scatter": {"count": 2.5}}]})", "parts[0].scatter.count",
                  "whole number"},
        BadRecipe{R"({"parts": {"wave": "sine"}})", "parts", "expected an array"},
        BadRecipe{R"({"loop": true, "parts": [{}]})", "loop",
                  "needs a duration or a number of bars"},
        BadRecipe{R"({"loop": true, "duration": 1, "parts": [{"start": 1.5}]})", "parts[0].start",
                  "after the end of the loop"},
        BadRecipe{R"({"echo": {"feedback": 1.2}, "parts": [{}]})", "echo.feedback",
                  "must be between"},
        BadRecipe{kLayerField.c_str(), "instruments.pad.layers[1].env.sustain", "must be between"},
        BadRecipe{kNoInstrument.c_str(), "tracks[0].instrument", "no instrument called \"bass\""},
        BadRecipe{kBarLine.c_str(), "tracks[0].notes", "bar line is not on a bar"},
        BadRecipe{kBadToken.c_str(), "tracks[0].notes", "\"H4\" is not a note"},
        BadRecipe{kBadBeats.c_str(), "tracks[0].notes", "beats must be a number above 0"},
        BadRecipe{kBadVelocity.c_str(), "tracks[0].notes", "velocity must be"},
        BadRecipe{kPastLoop.c_str(), "tracks[0].notes", "past the end of the loop"},
        BadRecipe{kTooLong.c_str(), "tracks[0].notes", "runs to 122 s"},
        BadRecipe{R"({"tempo": 60, "bars": 40, "parts": [{}]})", "bars", "at most 120 s"},
        BadRecipe{R"({"parts": [{"start": 100, "length": 30}]})", "parts[0].length",
                  "runs to 130 s"},
        BadRecipe{kCostly.c_str(), "", "a recipe may cost at most 8000 s"},
        BadRecipe{kManyNotes.c_str(), "tracks[0].repeat", "a recipe plays at most 20000"}));

}  // namespace
