/*
 * Feeds broken level data to the loader and expects one error that names the object and field at
 * fault. Each Refusal starts from an existing block screen, changes it with a Patch, and states
 * the object, field and piece of text the error must carry. A single TEST_P body serves two
 * instantiations, one for the answers of digit and letter puzzles and one for rules about single
 * level objects. A case spoils one thing at a time, so that the one error can be tied to one
 * cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BlockScreen.h"
#include "support/Refusal.h"

namespace {

// Needs no set-up of its own, because the whole case travels in the parameter. Both suites below
// share this fixture and are told apart by their prefixes, Answers and Objects.
class LevelDataRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LevelDataRefusal, ScreenDoesNotLoadAndOneErrorNamesTheField) {
    expectRefusedOnce(GetParam(), blockOptions());
}

using J = nlohmann::json;

// Arguments run object, component, field, new value. The patches written out by hand further down
// leave the component empty, because they replace something that belongs to the object itself,
// such as its tag or its whole component list.
Patch field(const char* object, const char* component, const char* name, J value) {
    return {object, component, name, std::move(value)};
}

// Makes an onClick value: a list with one binding that calls btnProcess on answer with the given
// index. J::array keeps the outer level a list, while the inner pairs, each starting with a
// string, become one JSON object.
J binding(int arg) {
    return J::array({{{"target", "answer"}, {"call", "btnProcess"}, {"arg", arg}}});
}

// Screens the answer cases start from. The first keeps its answer in a GamesAnswer component, the
// second in an ObjectAnswer and the third in an ObjectTextAnswer, so a patch must name the
// component that fits its screen.
const char* kSprite = "BlockSpriteDigits";
const char* kText = "BlockTextDigits";
const char* kLetters = "BlockLetters";

// Members run: case name, screen, patches, then the object, field and text expected in the error.
// Entries count from zero, so {1, 0, 10, 0} gives "entry 2 is 10". Letters run from 0 for A to 25
// for Z, which makes 26 and -1 the nearest wrong values. Sprite digits need at least four entries,
// text digits exactly four, and a null list counts as 0. LetterButtonPastTheWord cuts the word to
// {2, 0}, leaving indices 0..1, so the error lands on btnProcess2 and not on the patched answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, LevelDataRefusal,
    ::testing::Values(
        Refusal{"ThreeDigitObjects",
                kSprite,
                {field("answer", "GamesAnswer", "arrObjText",
                       J{"arrObjText0", "arrObjText1", "arrObjText2"})},
                "answer",
                "arrObjText",
                "at least four digit objects"},
        Refusal{"NoDigitObjects",
                kSprite,
                {field("answer", "GamesAnswer", "arrObjText", nullptr)},
                "answer",
                "arrObjText",
                "has 0"},
        Refusal{"DigitObjectWithoutObjectNumber",
                kSprite,
                {field("answer", "GamesAnswer", "arrObjText",
                       J{"arrObjText0", "arrObjText1", "title", "arrObjText3"})},
                "answer",
                "arrObjText",
                "'title' carries no ObjectNumber"},
        Refusal{"ThreeAnswerDigits",
                kSprite,
                {field("answer", "GamesAnswer", "arrAnswer", J{1, 0, 0})},
                "answer",
                "arrAnswer",
                "at least four answer digits"},
        Refusal{"SpriteDigitAboveNine",
                kSprite,
                {field("answer", "GamesAnswer", "arrAnswer", J{1, 0, 10, 0})},
                "answer",
                "arrAnswer",
                "entry 2 is 10"},
        Refusal{"SpriteDigitBelowZero",
                kSprite,
                {field("answer", "GamesAnswer", "arrAnswer", J{-1, 0, 0, 0})},
                "answer",
                "arrAnswer",
                "entry 0 is -1"},
        Refusal{"DigitObjectWithoutImage",
                kSprite,
                {{"arrObjText0", "", "components",
                  J::array({{{"type", "BoxCollider"}, {"size", {1.2, 1.4}}},
                            {{"type", "ObjectNumber"}}})}},
                "arrObjText0",
                "",
                "needs an Image"},
        Refusal{"DigitObjectShowingAnotherDigit",
                kSprite,
                {field("arrObjText2", "Image", "sprite", "img/it5")},
                "arrObjText2",
                "",
                "must show img/it0"},
        Refusal{"ThreeDigitLabels",
                kText,
                {field("answer", "ObjectAnswer", "arrText", J{"arrText0", "arrText1", "arrText2"})},
                "answer",
                "arrText",
                "four digit labels"},
        Refusal{"ThreeTextAnswerDigits",
                kText,
                {field("answer", "ObjectAnswer", "arrAnswer", J{1, 3, 7})},
                "answer",
                "arrAnswer",
                "four answer digits, has 3"},
        Refusal{"FiveTextAnswerDigits",
                kText,
                {field("answer", "ObjectAnswer", "arrAnswer", J{1, 3, 7, 5, 2})},
                "answer",
                "arrAnswer",
                "four answer digits, has 5"},
        Refusal{"TextDigitAboveNine",
                kText,
                {field("answer", "ObjectAnswer", "arrAnswer", J{1, 3, 17, 5})},
                "answer",
                "arrAnswer",
                "entry 2 is 17"},
        Refusal{"DigitButtonPastTheCode",
                kText,
                {field("btnProcess3", "Button", "onClick", binding(4))},
                "btnProcess3",
                "onClick",
                "outside 0..3"},
        Refusal{"EmptyWord",
                kLetters,
                {field("answer", "ObjectTextAnswer", "arrAnswer", J::array())},
                "answer",
                "arrAnswer",
                "1 to 7 answer letters, has 0"},
        Refusal{"EightLetters",
                kLetters,
                {field("answer", "ObjectTextAnswer", "arrAnswer", J{0, 1, 2, 3, 4, 5, 6, 7})},
                "answer",
                "arrAnswer",
                "1 to 7 answer letters, has 8"},
        Refusal{"LetterAboveZ",
                kLetters,
                {field("answer", "ObjectTextAnswer", "arrAnswer", J{2, 26, 19})},
                "answer",
                "arrAnswer",
                "entry 1 is 26"},
        Refusal{"LetterBelowA",
                kLetters,
                {field("answer", "ObjectTextAnswer", "arrAnswer", J{2, 0, -1})},
                "answer",
                "arrAnswer",
                "entry 2 is -1"},
        Refusal{"FewerLabelsThanLetters",
                kLetters,
                {field("answer", "ObjectTextAnswer", "arrText", J{"arrText0", "arrText1"})},
                "answer",
                "arrText",
                "a label for each of the 3 answer letters, has 2"},
        Refusal{"LetterButtonPastTheWord",
                kLetters,
                {field("answer", "ObjectTextAnswer", "arrAnswer", J{2, 0})},
                "btnProcess2",
                "onClick",
                "outside 0..1"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty expected field means that the error belongs to the object as a whole. The goal keeps
// its BoxCollider but loses the sensor flag, while the restart object gets a component list
// without any collider. The character tests look the character up by the exact tag "p", so
// "player" has to be refused. Case names must stay unique within a suite and use letters, digits
// or underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(
    Objects, LevelDataRefusal,
    ::testing::Values(Refusal{"GoalWithoutTriggerArea",
                              "BlockGoal",
                              {field("goal", "BoxCollider", "sensor", false)},
                              "goal",
                              "",
                              "trigger area"},
                      Refusal{"RestartWithoutTouchArea",
                              "BlockRestart",
                              {{"restart", "", "components",
                                J::array({{{"type", "Image"}, {"sprite", "ui/btnReplay"}},
                                          {{"type", "ObjectLose"}}})}},
                              "restart",
                              "",
                              "touch area"},
                      Refusal{"CountdownWithoutLabel",
                              "BlockTimers",
                              {field("countdown", "ObjectTimeNew", "mTextTimes", nullptr)},
                              "countdown",
                              "mTextTimes",
                              "label"},
                      Refusal{"CharacterWithoutItsTag",
                              "BlockSpriteDigits",
                              {{"LevelPlayer", "", "tag", "player"}},
                              "LevelPlayer",
                              "",
                              "tag \"p\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
