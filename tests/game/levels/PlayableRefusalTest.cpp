// Screens that load but could never be played or won: each puzzle class says what its screen
// needs, and a screen without it is refused with one line at the object and field.
#include <gtest/gtest.h>

#include "support/Kit.h"
#include "support/RefusalTable.h"

namespace {

// The smallest component entry, a JSON object with nothing but its type.
// LevelWithTwoSceneControllers lists it twice, and because neither element is itself a pair of
// string and value, the braces there build a JSON array of two objects. The two copies are equal,
// so the second is refused for being a second controller and not for anything it holds.
const nlohmann::json kController = {{"type", "GameScene1"}};

// Each row patches a scene and then gives the object, field and text the refusal must carry. The
// object reported can differ from the one patched: switching off bomb3 and bomb4 is reported at
// the water, which then counts 3 bombs against its 4, and untagging winArea is reported at
// redCircle. For a shared id the line is at gem5 and names gem0 as the holder. Swapping only
// reorders tiles, so an arrAnswer must use exactly the values the tiles have; 2, 20, 1, 1 asks for
// 1 twice. A bomb's mSpeed of 0 is refused, while a hand's mSpeed is refused only below 0.
INSTANTIATE_TEST_SUITE_P(
    Playable, Refusals,
    ::testing::Values(Refusal{"SkirtWithoutTouchArea",
                              "GamesScene32",
                              {{"Object32", "BoxCollider", "touchable", false}},
                              "Object32",
                              "",
                              "touch area"},
                      Refusal{"WheelWithoutTouchArea",
                              "GamesScene46",
                              {{"wheel0", "CircleCollider", "touchable", false}},
                              "wheel0",
                              "",
                              "touch area"},
                      Refusal{"ThreeBombsForTheWater",
                              "GamesScene36",
                              {{"bomb3", "", "active", false}, {"bomb4", "", "active", false}},
                              "water",
                              "",
                              "the water wins at 4 bombs, the screen has 3"},
                      Refusal{"BombNotTaggedWin",
                              "GamesScene36",
                              {{"bomb2", "", "tag", nullptr}},
                              "bomb2",
                              "tag",
                              "tagged \"win\""},
                      Refusal{"BombThatCannotMove",
                              "GamesScene36",
                              {{"bomb0", "Object36", "mSpeed", 0}},
                              "bomb0",
                              "mSpeed",
                              "must be above 0"},
                      Refusal{"FireThatIsABomb",
                              "GamesScene36",
                              {{"bomb0", "Object36", "mObjEffect", "bomb1"}},
                              "bomb0",
                              "mObjEffect",
                              "is a bomb"},
                      Refusal{"PieceWithNothingToWin",
                              "GamesScene24",
                              {{"winArea", "", "tag", nullptr}},
                              "redCircle",
                              "",
                              "no object tagged \"win\""},
                      Refusal{"TwoGemsWithOneId",
                              "GamesScene26",
                              {{"gem5", "GS26", "inID", 2}},
                              "gem5",
                              "inID",
                              "gem 'gem0' has the id 2 already"},
                      Refusal{"HandWithoutItsTag",
                              "GamesScene10",
                              {{"hand", "", "tag", nullptr}},
                              "hand",
                              "tag",
                              "tagged \"hand\""},
                      Refusal{"HandSpeedBelowZero",
                              "GamesScene10",
                              {{"hand", "ObjectHand", "mSpeed", -1}},
                              "hand",
                              "mSpeed",
                              "must be 0 or more"},
                      // 6 and 2 against 4, 1 and 3: won before a touch.
                      Refusal{"WeightsThatStartBalanced",
                              "GamesScene41",
                              {{"arrLeft2", "", "active", false},
                               {"arrRight2", "", "active", true},
                               {"arrRight3", "", "active", false},
                               {"arrLeft3", "", "active", true}},
                              "Scene41",
                              "arrLeft",
                              "the pans start balanced (8 each)"},
                      Refusal{"CubaFromTilesWithoutAC",
                              "GamesScene45",
                              {{"GS45", "GS45", "arrAnswer", {2, 20, 1, 1}}},
                              "GS45",
                              "arrAnswer",
                              "cannot be swapped into this answer"},
                      Refusal{"RedSeaFromTilesWithoutAnR",
                              "GamesScene49",
                              {{"GS49", "GS49", "arrAnswer", {18, 4, 3, 18, 4, 0}}},
                              "GS49",
                              "arrAnswer",
                              "cannot be swapped into this answer"},
                      Refusal{"LevelWithoutSceneController",
                              "GamesScene9",
                              {{"GamesScene9", "", "components", nlohmann::json::array()}},
                              "LevelFrame",
                              "",
                              "no scene controller"},
                      Refusal{"LevelWithTwoSceneControllers",
                              "GamesScene9",
                              {{"GamesScene9", "", "components", {kController, kController}}},
                              "GamesScene9",
                              "type",
                              "a second scene controller"}),
    RefusalName());

// A fault is one line: a misspelt field is not also a missing one, and a value left out is not
// also a value out of range.
INSTANTIATE_TEST_SUITE_P(
    OneLine, Refusals,
    ::testing::Values(Refusal{"MisspeltAnswer",
                              "GamesScene38",
                              {{"Object38", "Object38", "arrAnswr", {4, 2, 5}},
                               {"Object38", "Object38", "arrAnswer", nullptr}},
                              "Object38",
                              "arrAnswr",
                              "unknown field 'arrAnswr' (did you mean 'arrAnswer'?)"},
                      Refusal{"MisspeltObjectKey",
                              "GamesScene38",
                              {{"Object38", "", "positon", {0, 0}}},
                              "Object38",
                              "positon",
                              "unknown field 'positon' (did you mean 'position'?)"},
                      Refusal{"SymbolImagesLeftOut",
                              "GamesScene40",
                              {{"Object40", "Object40", "arImg", nullptr}},
                              "Object40",
                              "arImg",
                              "is required and not set"},
                      Refusal{"MassLeftOut",
                              "GamesScene41",
                              {{"arrLeft0", "Object41", "mMass", nullptr}},
                              "arrLeft0",
                              "mMass",
                              "is required and not set"}),
    RefusalName());

}  // namespace

namespace {

// What a level may do on purpose still loads: a gem whose eyes direction is none of the four
// keeps the eyes still, and a hand of speed 0 stands where it is.
class StillPlayable : public ::testing::TestWithParam<std::pair<const char*, Patch>> {};

// The counterpart to the refusals: it puts one unusual value into a real scene and requires the
// scene to open. If a load check is made stricter than the level needs, this test fails although
// every refusal row still passes. Opening is all it asks for; the test runs no frames of its own
// afterwards, so how the gem or the hand then behaves is not judged here.
TEST_P(StillPlayable, TheScreenOpens) {
    // A new driver for each value, so the load errors printed below can only come from this one
    // patched scene and not from the value tried before it.
    Driver d(quiet());
    // The parameter holds a single patch, while openPatched takes a list, hence the extra braces
    // around the second member. The load error text is streamed only when the expectation fails,
    // and it then tells which object and field refused the value.
    EXPECT_TRUE(openPatched(d, GetParam().first, {GetParam().second})) << d.loadErrorText();
}

// The hand's speed sits exactly on the border: -1 is refused with "must be 0 or more", and 0 has
// to load. Keep this row in step with HandSpeedBelowZero, since together they pin the limit from
// both sides. The gem's inDir of 7 is outside the four directions and must not be treated as out
// of range. No name generator is given, so the two cases appear as numbers 0 and 1 in the test
// output. std::pair deduces const char* from the literal, which matches the parameter type of the
// fixture.
INSTANTIATE_TEST_SUITE_P(
    Playable, StillPlayable,
    ::testing::Values(std::pair{"GamesScene26", Patch{"gem3", "GS26", "inDir", 7}},
                      std::pair{"GamesScene10", Patch{"hand", "ObjectHand", "mSpeed", 0}}));

}  // namespace
