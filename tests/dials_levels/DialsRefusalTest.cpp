/*
 * Checks that the digit dial screens GamesScene38 and GamesScene39 are refused when one piece of
 * their data is bad. Each Refusal row holds a case name, a scene, the single change made to it,
 * and then the object, field and message text that the load error should carry. The parameterised
 * test hands each row to the shared expectRefused, so a new case needs just a new row.
 */
#include <gtest/gtest.h>

#include "support/Refusals.h"

namespace {

class DialsRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(DialsRefusal, TheScreenDoesNotLoadAndTheErrorNamesTheField) {
    expectRefused(GetParam());
}

// Positions in the messages count from zero: {0, 10, 0} is reported as entry 1. The place that is
// changed is not always the one that is blamed: in SafeLabelShowingAnotherDigit the text of
// arrText4 changes, but the error belongs to arrText of Object39. In SafeDialPastTheSixth the
// index 6 is one past the last valid one, 5, and the error lands on the button's onClick.
// refusalName supplies the test names, which gtest requires to be unique.
INSTANTIATE_TEST_SUITE_P(
    DigitDials, DialsRefusal,
    ::testing::Values(Refusal{"PadlockWithTwoDigits",
                              "GamesScene38",
                              {{"Object38", "Object38", "arrValue", {0, 0}}},
                              "Object38",
                              "arrValue",
                              "needs at least 3 entries, has 2"},
                      Refusal{"PadlockDigitTen",
                              "GamesScene38",
                              {{"Object38", "Object38", "arrValue", {0, 10, 0}}},
                              "Object38",
                              "arrValue",
                              "entry 1 is 10, a digit must be 0 to 9"},
                      Refusal{"PadlockAnswerBelowZero",
                              "GamesScene38",
                              {{"Object38", "Object38", "arrAnswer", {4, 2, -1}}},
                              "Object38",
                              "arrAnswer",
                              "entry 2 is -1, a digit must be 0 to 9"},
                      Refusal{"PadlockDialWithoutLabels",
                              "GamesScene38",
                              {{"Object38", "Object38", "arrText1", nullptr}},
                              "Object38",
                              "arrText1",
                              "is required"},
                      Refusal{"SafeWithFiveLabels",
                              "GamesScene39",
                              {{"Object39", "Object39", "arrText", numberedNames("arrText", 5)}},
                              "Object39",
                              "arrText",
                              "needs at least 6 entries, has 5"},
                      Refusal{"SafeDigitTwelve",
                              "GamesScene39",
                              {{"Object39", "Object39", "arrValue", {0, 0, 12, 0, 0, 0}}},
                              "Object39",
                              "arrValue",
                              "entry 2 is 12, a digit must be 0 to 9"},
                      Refusal{"SafeLabelShowingAnotherDigit",
                              "GamesScene39",
                              {{"arrText4", "Label", "text", "5"}},
                              "Object39",
                              "arrText",
                              "label 4 starts as \"5\" but its dial starts at 0"},
                      Refusal{"SafeDialPastTheSixth",
                              "GamesScene39",
                              {pressBinding("btnButton5", "Object39", "btnButton", 6)},
                              "btnButton5",
                              "onClick",
                              "outside 0..5"}),
    refusalName);

}  // namespace
