/*
 * Checks that a level screen with one broken value is refused at load, and that the error points
 * at the object and field to blame. Each row of the tables at the end names a screen, the patches
 * that break it and the error they must cause. The one parameterized test opens the row's screen
 * unpatched, then patched, and looks for that error among those the engine reports. Two small
 * builders make the patch values that would be long to write out in the rows.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/LevelRun.h"

namespace {

using namespace sequences;
using J = nlohmann::json;

// One row of the tables: patches for `scene` and the single error they must lead to. The text
// members are plain pointers, so they must point at string literals or other storage that outlives
// the test run.
struct Refusal {
    // Becomes the end of the test's name, so it must be unique within its suite and made of
    // letters, digits and underscores, as gtest requires.
    const char* name;
    const char* scene;
    // Changes just enough to cause one error. The values around the broken one stay valid, so that
    // another check does not refuse the screen first.
    std::vector<Patch> patches;
    const char* object;  // where the error must point
    // Compared in full, like `object`. It can differ from the field that was patched, as in the
    // row where extra answers make the image list too short.
    const char* field;
    const char* says;  // part of the message
};

// gtest finds this overload through the argument's namespace and uses it to show the parameter.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

// One error to a line, for the message of the first assertion; empty when the engine reports none.
std::string errorsOf(Driver& d) {
    std::string s;
    for (auto& e : d.engine().loadErrors()) s += e.text() + "\n";
    return s;
}

// Adds nothing to the gtest base. Its name is what joins the test body below to the two suites of
// rows.
class LevelDataRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LevelDataRefusal, TheScreenDoesNotLoadAndTheErrorNamesTheField) {
    const Refusal& r = GetParam();
    Driver d;
    // Shows that the refusal comes from the patches: a screen that fails to load even without them
    // would otherwise pass the next check. It is an ASSERT because the rest means nothing once
    // this fails.
    ASSERT_TRUE(openPatched(d, r.scene, {})) << "the unpatched screen loads: " << errorsOf(d);
    EXPECT_FALSE(openPatched(d, r.scene, r.patches));
    // Object, field and text must all match within one error; three errors that each match a part
    // are not enough. The text may be any portion of the message.
    EXPECT_TRUE(d.loadErrorAt(r.object, r.field, r.says))
        << "expected an error at '" << r.object << "', field '" << r.field << "' saying '" << r.says
        << "'; got:\n"
        << d.loadErrorText();
}

// Gives the button a click list with one entry. With ("btnButton15", "Scene42", "btnButton", 16)
// the value is [{"target": "Scene42", "call": "btnButton", "arg": 16}]. J::array keeps the outer
// level an array, while the inner pairs, each starting with a string, become an object.
Patch binding(const char* button, const char* target, const char* call, int arg) {
    return {button, "Button", "onClick",
            J::array({{{"target", target}, {"call", call}, {"arg", arg}}})};
}

// Numbers the names from 0, so ("btnButton", 3) gives btnButton0, btnButton1 and btnButton2.
// Starting from J::array() matters when n is 0: the result is then an empty list and not null,
// which the rows use for a value left out.
J names(const char* prefix, int n) {
    J list = J::array();
    for (int i = 0; i < n; ++i) list.push_back(prefix + std::to_string(i));
    return list;
}

// Cells are numbered 0..15, so the two binding rows use 16 and -1, the nearest values outside each
// end. The list rows tell a short list from an absent one: 15 names must be reported as "has 15",
// a null as "has none". A null in a field that holds one reference gives "not set" instead.
INSTANTIATE_TEST_SUITE_P(
    LampBoards, LevelDataRefusal,
    ::testing::Values(Refusal{"CellButtonPastTheBoard",
                              "GamesScene42",
                              {binding("btnButton15", "Scene42", "btnButton", 16)},
                              "btnButton15",
                              "onClick",
                              "outside 0..15"},
                      Refusal{"NegativeCell",
                              "GamesScene43",
                              {binding("btnButton0", "Scene43", "btnButton", -1)},
                              "btnButton0",
                              "onClick",
                              "outside 0..15"},
                      Refusal{"FifteenCellImages",
                              "GamesScene42",
                              {{"Scene42", "Scene42", "arrText", names("btnButton", 15)}},
                              "Scene42",
                              "arrText",
                              "needs at least 16 entries, has 15"},
                      Refusal{"CellImagesLeftOut",
                              "GamesScene43",
                              {{"Scene43", "Scene43", "arrText", nullptr}},
                              "Scene43",
                              "arrText",
                              "has none"},
                      Refusal{"NoLitSprite",
                              "GamesScene43",
                              {{"Scene43", "Scene43", "mSpri_On", nullptr}},
                              "Scene43",
                              "mSpri_On",
                              "not set"}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows about length keep their entries valid, and rows about an entry keep the length sufficient,
// so one rule is broken at a time. {3, 1, 0, 4} is one short of five, while {3, 1, 0, 4, 10} is
// long enough and fails at index 4. In {2, 0, 4, 1, 3, 0} index 2 holds the reserved mark 4. Seven
// answers against six images must be reported on arImg, although arrAnswer was patched. Button
// arguments sit one past the end of their range, such as 6 for 0..5.
INSTANTIATE_TEST_SUITE_P(
    TapSequences, LevelDataRefusal,
    ::testing::Values(Refusal{"FifthDirection",
                              "GamesScene31",
                              {binding("btnButton3", "Object31", "btnButton", 4)},
                              "btnButton3",
                              "onClick",
                              "outside 0..3"},
                      Refusal{"ThreeDirections",
                              "GamesScene31",
                              {{"Object31", "Object31", "arrButton", names("btnButton", 3)}},
                              "Object31",
                              "arrButton",
                              "needs at least 4 entries, has 3"},
                      Refusal{"FourColoursToPress",
                              "GamesScene35",
                              {{"Object35", "Object35", "arrAnswer", J{3, 1, 0, 4}}},
                              "Object35",
                              "arrAnswer",
                              "needs at least 5 entries, has 4"},
                      Refusal{"ColourPastTheIds",
                              "GamesScene35",
                              {{"Object35", "Object35", "arrAnswer", J{3, 1, 0, 4, 10}}},
                              "Object35",
                              "arrAnswer",
                              "entry 4 is 10"},
                      Refusal{"ProgressImagesLeftOut",
                              "GamesScene35",
                              {{"Object35", "Object35", "arrImg", nullptr}},
                              "Object35",
                              "arrImg",
                              "has none"},
                      Refusal{"AnswerIsTheReproducedMark",
                              "GamesScene40",
                              {{"Object40", "Object40", "arrAnswer", J{2, 0, 4, 1, 3, 0}}},
                              "Object40",
                              "arrAnswer",
                              "entry 2 is 4, the mark of a reproduced symbol"},
                      Refusal{"MoreSymbolsThanImages",
                              "GamesScene40",
                              {{"Object40", "Object40", "arrAnswer", J{2, 0, 5, 1, 3, 0, 1}}},
                              "Object40",
                              "arImg",
                              "an image for each of the 7 answer symbols, has 6"},
                      Refusal{"KeyPastTheSymbols",
                              "GamesScene40",
                              {binding("btnButton5", "Object40", "btnButton", 6)},
                              "btnButton5",
                              "onClick",
                              "outside 0..5"},
                      Refusal{"TwoValueSlots",
                              "GamesScene44",
                              {{"GS44", "GS44", "arrValue", J{0, 0}}},
                              "GS44",
                              "arrValue",
                              "needs at least 3 entries, has 2"},
                      Refusal{"ValueSlotsLeftOut",
                              "GamesScene44",
                              {{"GS44", "GS44", "arrValue", nullptr}},
                              "GS44",
                              "arrValue",
                              "has none"},
                      Refusal{"PaintPastTheIds",
                              "GamesScene44",
                              {binding("btnButton5", "GS44", "btnButton", 10)},
                              "btnButton5",
                              "onClick",
                              "outside 0..9"},
                      Refusal{"NoFilledIndicator",
                              "GamesScene44",
                              {{"GS44", "GS44", "mImgOn", nullptr}},
                              "GS44",
                              "mImgOn",
                              "not set"},
                      Refusal{"SevenIndicators",
                              "GamesScene52",
                              {{"Scene52", "Scene52", "arrImg", names("arrImg", 7)}},
                              "Scene52",
                              "arrImg",
                              "needs at least 8 entries, has 7"},
                      Refusal{"NegativeDigit",
                              "GamesScene52",
                              {{"Scene52", "Scene52", "arrAnswer", J{-1, 2, 1, 0, 2, 1, 4, 8}}},
                              "Scene52",
                              "arrAnswer",
                              "entry 0 is -1"},
                      Refusal{"KeyPastNine",
                              "GamesScene52",
                              {binding("btnInButton9", "Scene52", "btnInButton", 10)},
                              "btnInButton9",
                              "onClick",
                              "outside 0..9"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
