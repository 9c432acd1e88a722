/*
 * Checks a figure that is turned by touch in steps of 45 degrees and wins the level when it stands
 * upside down. Each test opens the level from the map, taps the figure and reads its rotation, the
 * sounds since the last reading and the game status.
 */
#include <gtest/gtest.h>

#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "support/PieceRun.h"

namespace {

using Sounds = std::vector<std::string>;
constexpr int kLevel = 18;

TEST(Figure, EachTouchSetsAFurther45DegreesFromUprightAndTheFourthWinsUpsideDown) {
    PieceRun run;
    // Placed askew: the first touch sets 45, it does not add 45 to 10.
    ASSERT_TRUE(run.openFromMap(kLevel, {{"nine", "", "rotation", 10}})) << run.d.loadErrorText();
    for (float angle : {45.f, 90.f, 135.f}) {
        run.tap("nine");
        EXPECT_EQ(run.object("nine").rotation(), angle);
        EXPECT_EQ(run.newSounds(), Sounds{"number"}) << angle;
        EXPECT_EQ(run.status(), ControlGames::GAMES_PLAY) << angle;
    }
    // The fourth touch gives 4 x 45 = 180 and adds "pass" after the usual sound.
    run.tap("nine");
    EXPECT_EQ(run.object("nine").rotation(), 180);
    EXPECT_EQ(run.newSounds(), (Sounds{"number", "pass"}));
    EXPECT_EQ(run.status(), ControlGames::GAMES_WIN);
    EXPECT_EQ(ControlData::getLevelStatus(kLevel), ControlGames::LEVEL_WIN);

    // The level is already won, so a fifth touch must neither turn the figure to 225 nor sound.
    run.tap("nine");
    EXPECT_EQ(run.object("nine").rotation(), 180);
    EXPECT_EQ(run.newSounds(), Sounds{});
}

TEST(Figure, TouchesOutsidePlayNeitherTurnNorSound) {
    for (int status :
         {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN, ControlGames::GAMES_LOSE}) {
        // A new run for each status keeps the figure at its starting angle of 0.
        PieceRun run;
        ASSERT_TRUE(run.openFromMap(kLevel));
        run.setStatus(status);
        run.tap("nine");
        EXPECT_EQ(run.object("nine").rotation(), 0) << "status " << status;
        EXPECT_EQ(run.newSounds(), Sounds{}) << "status " << status;
    }
}

}  // namespace
