/*
 * Checks that a screen with a faulty payoff motion is refused at load with a single error. Each
 * case patches fields of one motion, then gives the object, the field and the text the error must
 * name; expectRefusedOnce does the loading and the comparing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/Refusal.h"

namespace {

class PayoffRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(PayoffRefusal, ScreenDoesNotLoadAndOneErrorNamesTheField) {
    expectRefusedOnce(GetParam());
}

using J = nlohmann::json;

// The first motion of level 1's payoff turns the padlock's picture to its open body.
Patch motion(const char* field, J value) {
    // A nullptr value becomes a JSON null, which is how the cases below take the sprite away.
    return {"payoff", "WinMotion", field, std::move(value)};
}

// Cases that switch the kind of motion also clear the sprite, so that the field under test is the
// one to be reported. Braces make a JSON array: J{1} is [1], one value where a move takes two, and
// J{1.5} is [1.5], beyond the largest alpha of 1.
INSTANTIATE_TEST_SUITE_P(
    Motions, PayoffRefusal,
    ::testing::Values(
        Refusal{"UnknownMotion",
                "GamesScene9",
                {motion("motion", "wobble")},
                "payoff",
                "motion",
                "'wobble' is not a motion"},
        Refusal{"ImageWithoutSprite",
                "GamesScene9",
                {motion("sprite", nullptr)},
                "payoff",
                "sprite",
                "needs a sprite"},
        Refusal{"MoveWithOneValue",
                "GamesScene9",
                {motion("motion", "move"), motion("sprite", nullptr), motion("to", J{1})},
                "payoff",
                "to",
                "takes 2 values, has 1"},
        Refusal{"FadeBeyondOpaque",
                "GamesScene9",
                {motion("motion", "fade"), motion("sprite", nullptr), motion("to", J{1.5})},
                "payoff",
                "to",
                "an alpha is 0 to 1"},
        Refusal{"ScaleToNothing",
                "GamesScene9",
                {motion("motion", "scale"), motion("sprite", nullptr), motion("to", J{0})},
                "payoff",
                "to",
                "above 0"},
        Refusal{"PlaysNoTimes",
                "GamesScene9",
                {motion("times", 0)},
                "payoff",
                "times",
                "at least once"},
        Refusal{"EndsWhenTheEndPanelComes",
                "GamesScene9",
                {motion("delay", 2.4)},
                "payoff",
                "delay",
                "ends 2.40 s after the win"}),
    RefusalName{});

}  // namespace
