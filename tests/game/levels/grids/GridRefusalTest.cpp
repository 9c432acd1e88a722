/*
 * Adds the two lamp boards' bad level data to the shared refusal tests: each row patches one value
 * of a screen and gives the object, field and words expected in the load error. The test body and
 * the row type come from the support header.
 */
#include <gtest/gtest.h>

#include "support/RefusalTable.h"

namespace {

using J = nlohmann::json;

// A board has 16 cells, numbered 0 to 15, so 16 and -1 are the nearest wrong numbers at either
// end. Fifteen images are likewise one too few, and the null patches leave a required field unset.
INSTANTIATE_TEST_SUITE_P(
    LampBoards, Refusals,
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
                              "is required and not set"},
                      Refusal{"NoLitSprite",
                              "GamesScene43",
                              {{"Scene43", "Scene43", "mSpri_On", nullptr}},
                              "Scene43",
                              "mSpri_On",
                              "is required and not set"}),
    RefusalName());

}  // namespace
