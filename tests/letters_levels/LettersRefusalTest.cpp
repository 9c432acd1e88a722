/*
 * Feeds level screens with deliberately broken data and expects each to be refused with an error
 * that points at the fault. A case gives its name, the screen, the changes made to that screen's
 * data, and then the object, the field and the piece of message the error must carry. The shared
 * helper does the loading and checking, so a new rule needs only another entry in a table. Two
 * tables run through the same test, one for the letter tiles and one for the colour rows.
 */
#include <gtest/gtest.h>

#include "support/Refusals.h"

namespace {

class LettersRefusal : public ::testing::TestWithParam<Refusal> {};

// Runs once for each entry in both tables. The object and field are part of the expectation, so a
// screen refused for some other reason does not count as a pass.
TEST_P(LettersRefusal, TheScreenDoesNotLoadAndTheErrorNamesTheField) {
    expectRefused(GetParam());
}

// The values sit right at the limits. GamesScene45 has four tiles, numbered 0 to 3, so a press
// bound to 4 is the first one refused; GamesScene49 has six, so there it is 6. Letters run from 0
// to 25, which makes 26 and -1 the nearest wrong values. Entries in the messages count from 0: in
// {20, 1, 26, 2} the bad one is entry 2. A nullptr is used for a field that is left out.
INSTANTIATE_TEST_SUITE_P(
    Tiles, LettersRefusal,
    ::testing::Values(
        Refusal{"TilePastTheFourth",
                "GamesScene45",
                {pressBinding("btnGames3", "GS45", "btnGames", 4)},
                "btnGames3",
                "onClick",
                "outside 0..3"},
        Refusal{"TilePastTheSixth",
                "GamesScene49",
                {pressBinding("btnGames0", "GS49", "btnGames", 6)},
                "btnGames0",
                "onClick",
                "outside 0..5"},
        Refusal{"ThreeLabelsForFourTiles",
                "GamesScene45",
                {{"GS45", "GS45", "arrText", numberedNames("arrText", 3)}},
                "GS45",
                "arrText",
                "needs at least 4 entries, has 3"},
        Refusal{"FiveImagesForSixTiles",
                "GamesScene49",
                {{"GS49", "GS49", "arrImg", numberedNames("btnGames", 5)}},
                "GS49",
                "arrImg",
                "needs at least 6 entries, has 5"},
        Refusal{"AnswerLeftOut",
                "GamesScene45",
                {{"GS45", "GS45", "arrAnswer", nullptr}},
                "GS45",
                "arrAnswer",
                "is required"},
        Refusal{"LetterPastZ",
                "GamesScene45",
                {{"GS45", "GS45", "arrValue", {20, 1, 26, 2}}},
                "GS45",
                "arrValue",
                "entry 2 is 26, a letter must be 0 to 25"},
        Refusal{"NegativeLetterInTheAnswer",
                "GamesScene49",
                {{"GS49", "GS49", "arrAnswer", {17, 4, 3, 18, 4, -1}}},
                "GS49",
                "arrAnswer",
                "entry 5 is -1, a letter must be 0 to 25"},
        Refusal{"TileWithoutAnOutline",
                "GamesScene45",
                {{"GS45", "GS45", "arrImg", {"btnGames0", "btnGames1", "picture", "btnGames3"}}},
                "GS45",
                "arrImg",
                "tile image 2 ('picture') carries no Outline"},
        Refusal{"LabelThatIsNoLabel",
                "GamesScene49",
                {{"GS49",
                  "GS49",
                  "arrText",
                  {"arrText0", "arrText1", "arrText2", "btnGames3", "arrText4", "arrText5"}}},
                "GS49",
                "arrText",
                "has no component of the kind this field needs"}),
    refusalName);

// Rows are numbered 0 to 3, so 4 is the first refused. A single sprite is one short of the two
// that arrSprite needs. The last two cases leave out one field each, so each requirement is tested
// by itself and a failure shows which of them was lost.
INSTANTIATE_TEST_SUITE_P(
    ColourRows, LettersRefusal,
    ::testing::Values(Refusal{"RowPastTheLast",
                              "GamesScene51",
                              {pressBinding("btnAnswer3", "Scene51", "btnAnswer", 4)},
                              "btnAnswer3",
                              "onClick",
                              "outside 0..3"},
                      Refusal{"OneRowOnly",
                              "GamesScene51",
                              {{"Scene51", "Scene51", "arrSprite", {"Lv1/51_0"}}},
                              "Scene51",
                              "arrSprite",
                              "needs at least 2 entries, has 1"},
                      Refusal{"SwitchLeftOut",
                              "GamesScene51",
                              {{"Scene51", "Scene51", "imgCanWin", nullptr}},
                              "Scene51",
                              "imgCanWin",
                              "is required"},
                      Refusal{"OffSpriteLeftOut",
                              "GamesScene51",
                              {{"Scene51", "Scene51", "mS_CanWinOff", nullptr}},
                              "Scene51",
                              "mS_CanWinOff",
                              "is required"}),
    refusalName);

}  // namespace
