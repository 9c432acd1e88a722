/*
 * Breaks button-panel level screens one patch at a time and checks that each is refused with an
 * error at the right object and field. Every row of the table pairs a level and its patch with the
 * error expected; the parameterised test opens the patched screen through openLevel, then lets
 * refusedAt search the driver's load errors. The last test opens the same five levels unpatched,
 * which shows that the refusals come from the patches and not from screens that were already
 * broken.
 */
#include <gtest/gtest.h>

#include "button_panels/PanelScreen.h"

namespace panels {
namespace {

using J = nlohmann::json;

// One broken screen and the error it must cause. The patched object and the blamed one may differ:
// ALightThatStartsOn changes the sprite of btnButton2, yet the error is expected at nightWindow's
// arrButton, because that list is where the light's starting state matters.
struct Refusal {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits only.
    const char* name;
    // Points at one of the constants in PanelScreen.h, which live as long as the program; the row
    // does not own it.
    const Level* level;
    // Each patch reads object, component, field, value. An empty component changes a key of the
    // object itself, and nullptr removes the field.
    std::vector<Patch> patches;
    const char* object;  // where the error must point
    // Compared exactly, so an empty string matches only an error that names no field, as for a
    // paper with no Image.
    const char* field;
    // Found anywhere in the message, so the wording around it can change without breaking the row.
    const char* says;  // part of the message
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const Refusal& v, std::ostream* os) {
    *os << v.name;
}

class PanelRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(PanelRefusal, TheScreenDoesNotLoadAndTheErrorNamesTheField) {
    const Refusal& r = GetParam();
    Driver d;
    // Not enough alone: openLevel also returns false when the level map does not open or the
    // patched copy cannot be written. The check that follows ties the refusal to the patch.
    EXPECT_FALSE(openLevel(d, *r.level, r.patches)) << "the broken screen loaded";
    // Object, field and text must all match within one error. On failure the full list of errors
    // is printed, so a changed message can be told from a missing check.
    EXPECT_TRUE(refusedAt(d, r.object, r.field, r.says))
        << "expected an error at '" << r.object << "', field '" << r.field << "' saying '" << r.says
        << "'; got:\n"
        << loadErrorText(d);
}

// Builds the value of a Button's onClick with a single call. press("trafficLight", "btnLight", 3)
// gives [{"target": "trafficLight", "call": "btnLight", "arg": 3}].
J press(const char* target, const char* call, int arg) {
    // J::array keeps the outer level a list even with one entry; the braces inside it become an
    // object because each pair starts with a string.
    return J::array({{{"target", target}, {"call", call}, {"arg", arg}}});
}

// Indexes count from 0, so the bound presses use the first number past the end: 3 for three lamps,
// 6 for six lights, 9 for nine cards. Entry numbers in messages do too: in {0, 1, 3} the bad value
// is "entry 2 is 3". In {5, 0, 4, 1, 3, 3} the last two lights share place 3. A removed list must
// give the same "at least" message as one that is too short.
INSTANTIATE_TEST_SUITE_P(
    Screens, PanelRefusal,
    ::testing::Values(
        Refusal{"LampBoundOutsideTheLight",
                &kTrafficLight,
                {{"btnLight2", "Button", "onClick", press("trafficLight", "btnLight", 3)}},
                "btnLight2",
                "onClick",
                "outside 0..2"},
        Refusal{"TwoLamps",
                &kTrafficLight,
                {{"trafficLight", "SG12", "arrButton", {"btnLight0", "btnLight1"}}},
                "trafficLight",
                "arrButton",
                "at least 3"},
        Refusal{"NoAnswer",
                &kTrafficLight,
                {{"trafficLight", "SG12", "arrAnswer", nullptr}},
                "trafficLight",
                "arrAnswer",
                "at least 3"},
        Refusal{"NoStartingStates",
                &kTrafficLight,
                {{"trafficLight", "SG12", "arrValue", nullptr}},
                "trafficLight",
                "arrValue",
                "at least 3"},
        Refusal{"NoLights",
                &kLightsInOrder,
                {{"nightWindow", "GS17", "arrButton", nullptr}},
                "nightWindow",
                "arrButton",
                "at least 6"},
        Refusal{"NoCardAnswers",
                &kCards,
                {{"cardTable", "GS18", "arrAnswer", nullptr}},
                "cardTable",
                "arrAnswer",
                "at least 9"},
        Refusal{"NoJars",
                &kColourFields,
                {{"paintBoard", "GS20", "arrButton", nullptr}},
                "paintBoard",
                "arrButton",
                "at least 3"},
        Refusal{"LampAnswerOutsideItsColours",
                &kTrafficLight,
                {{"trafficLight", "SG12", "arrAnswer", {0, 1, 3}}},
                "trafficLight",
                "arrAnswer",
                "entry 2 is 3"},
        Refusal{"LampStartOutsideItsColours",
                &kTrafficLight,
                {{"trafficLight", "SG12", "arrValue", {1, 2, 5}}},
                "trafficLight",
                "arrValue",
                "entry 2 is 5"},
        Refusal{"LampStartThatItsSpriteDoesNotShow",
                &kTrafficLight,
                {{"trafficLight", "SG12", "arrValue", {0, 2, 0}}},
                "trafficLight",
                "arrButton",
                "entry 0 shows Lv1/12_1 but starts in state 0"},
        Refusal{"LightBoundOutsideTheSix",
                &kLightsInOrder,
                {{"btnButton5", "Button", "onClick", press("nightWindow", "btnButton", 6)}},
                "btnButton5",
                "onClick",
                "outside 0..5"},
        Refusal{"FiveLights",
                &kLightsInOrder,
                {{"nightWindow",
                  "GS17",
                  "arrButton",
                  {"btnButton0", "btnButton1", "btnButton2", "btnButton3", "btnButton4"}}},
                "nightWindow",
                "arrButton",
                "at least 6"},
        Refusal{"TwoLightsInOnePlace",
                &kLightsInOrder,
                {{"nightWindow", "GS17", "arrAnswer", {5, 0, 4, 1, 3, 3}}},
                "nightWindow",
                "arrAnswer",
                "both take place 3"},
        Refusal{"APlaceAfterTheLast",
                &kLightsInOrder,
                {{"nightWindow", "GS17", "arrAnswer", {5, 0, 4, 1, 3, 6}}},
                "nightWindow",
                "arrAnswer",
                "entry 5 is 6"},
        Refusal{"ALightThatStartsOn",
                &kLightsInOrder,
                {{"btnButton2", "Image", "sprite", "Lv1/17_1"}},
                "nightWindow",
                "arrButton",
                "light 2 must start out"},
        Refusal{"CardBoundOutsideTheNine",
                &kCards,
                {{"btnButton8", "Button", "onClick", press("cardTable", "btnButton", 9)}},
                "btnButton8",
                "onClick",
                "outside 0..8"},
        Refusal{"EightAnswers",
                &kCards,
                {{"cardTable", "GS18", "arrAnswer", {1, 0, 1, 0, 1, 0, 1, 0}}},
                "cardTable",
                "arrAnswer",
                "at least 9"},
        Refusal{"ACardAnswerOfTwo",
                &kCards,
                {{"cardTable", "GS18", "arrAnswer", {1, 0, 1, 0, 2, 0, 1, 0, 1}}},
                "cardTable",
                "arrAnswer",
                "entry 4 is 2"},
        Refusal{"ACardThatStartsRed",
                &kCards,
                {{"btnButton4", "Image", "sprite", "Lv1/18_3"}},
                "cardTable",
                "arrButton",
                "entry 4 shows Lv1/18_3"},
        Refusal{"JarBoundOutsideTheThree",
                &kColourFields,
                {{"btnProcess2", "Button", "onClick", press("paintBoard", "btnProcess", 3)}},
                "btnProcess2",
                "onClick",
                "outside 0..2"},
        Refusal{"TwoJars",
                &kColourFields,
                {{"paintBoard", "GS20", "arrButton", {"btnProcess0", "btnProcess1"}}},
                "paintBoard",
                "arrButton",
                "at least 3"},
        Refusal{"AColourAfterTheLast",
                &kColourFields,
                {{"paintBoard", "GS20", "arrAnswer", {2, 8, 3}}},
                "paintBoard",
                "arrAnswer",
                "entry 1 is 8"},
        Refusal{"CornerBoundOutsideTheFour",
                &kPaperCorners,
                {{"btnGames3", "Button", "onClick", press("paper", "btnGames", 4)}},
                "btnGames3",
                "onClick",
                "outside 0..3"},
        Refusal{"APaperWithoutItsPicture",
                &kPaperCorners,
                {{"paper", "", "components", J::array({{{"type", "Object30"}}})}},
                "paper",
                "",
                "needs an Image"},
        Refusal{"APaperThatStartsHalfDone",
                &kPaperCorners,
                {{"paper", "Image", "sprite", "Lv1/30_2"}},
                "paper",
                "",
                "must start on Lv1/30_0"},
        Refusal{"ACheckerWatchingNothing",
                &kPaperCorners,
                {{"paperCheck", "ObjectSpriteWin", "mImage", nullptr}},
                "paperCheck",
                "mImage",
                "is not set"},
        Refusal{"ACheckerWhosePictureIsAlreadyShown",
                &kPaperCorners,
                {{"paperCheck", "ObjectSpriteWin", "mSprite", "Lv1/30_0"}},
                "paperCheck",
                "mSprite",
                "already shows Lv1/30_0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PanelScreens, EveryLevelScreenLoadsAsItIs) {
    // The levels are listed by hand, so a level added to the table above needs adding here too.
    for (const Level* level :
         {&kTrafficLight, &kLightsInOrder, &kCards, &kColourFields, &kPaperCorners}) {
        // A new driver for each level, so the errors printed on failure are that level's own.
        Driver d;
        EXPECT_TRUE(openLevel(d, *level)) << level->scene << ":\n" << loadErrorText(d);
    }
}

}  // namespace
}  // namespace panels
