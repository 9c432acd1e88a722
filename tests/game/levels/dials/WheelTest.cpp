/*
 * Checks a wheel that turns to point its top at a dragging finger, using a fixture scene with two
 * wheels. WorldFinger presses and moves in world coordinates, and the tests read back the
 * rotation. A drag has to begin on the wheel and ends on release, and the game status makes no
 * difference to it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/ControlGames.h"
#include "game/levels/dials/Object46.h"
#include "support/PieceRun.h"
#include "support/WorldFinger.h"

namespace {

// The fixture's wheels sit at (2, -2) and (5, -2), both turned to 30 degrees.
constexpr eng::Vec3 kWheel{2, -2, 0};
constexpr float kStart = 30;

struct TurnCase {
    const char* name;
    eng::Vec2 finger;  // from the wheel's centre
    // Zero is straight up and clockwise is negative, so a finger at (1, 1) gives -45.
    float rotation;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class WheelTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(WheelTurn, PointsItsTopAtTheFingerInEveryStatus) {
    const TurnCase& c = GetParam();
    for (int status : {ControlGames::GAMES_PLAY, ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN,
                       ControlGames::GAMES_LOSE}) {
        PieceRun run;
        ASSERT_TRUE(run.open("MovePieces"));
        Driver& d = run.d;
        ControlGames::inStatus = status;
        WorldFinger finger(d);
        // The press is beside the centre, so the angle must come from where the finger is and not
        // from how far it moved: going from 0.3 to 1.5 on the right still ends at -90. In the
        // centre case the wheel stays at 30, so the press alone must not turn it.
        finger.down({kWheel.x + 0.3f, kWheel.y, 0});
        finger.move({kWheel.x + c.finger.x, kWheel.y + c.finger.y, 0});
        EXPECT_NEAR(d.find("wheelA")->rotation(), c.rotation, 1e-3) << "status " << status;
        // Compared exactly, since nothing should have written to this wheel.
        EXPECT_EQ(d.find("wheelB")->rotation(), kStart) << "the other wheel stays";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, WheelTurn,
    ::testing::Values(TurnCase{"Above", {0, 1.5f}, 0}, TurnCase{"Right", {1.5f, 0}, -90},
                      TurnCase{"Left", {-1.5f, 0}, 90}, TurnCase{"Below", {0, -1.5f}, 180},
                      TurnCase{"UpRight", {1, 1}, -45}, TurnCase{"FarOutsideTheWheel", {0, 6}, 0},
                      TurnCase{"OnTheCentreLeavesIt", {0, 0}, kStart}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WheelTurn, PlaysTheNumberSoundOnTouchAndStopsFollowingOnRelease) {
    PieceRun run;
    ASSERT_TRUE(run.open("MovePieces"));
    Driver& d = run.d;
    eng::GameObject& wheel = *d.find("wheelA");
    // Throws away sounds made while opening, so the next call returns those of the touch alone.
    run.newSounds();
    WorldFinger finger(d);
    finger.down(kWheel);
    EXPECT_EQ(run.newSounds(), std::vector<std::string>{"number"});
    EXPECT_TRUE(wheel.get<Object46>()->turning());
    finger.move({kWheel.x, kWheel.y + 1, 0});
    finger.upOutside();
    EXPECT_FALSE(wheel.get<Object46>()->turning());
    // A drag that began elsewhere does not turn it.
    finger.down({-7, 3, 0});
    finger.move({kWheel.x + 1, kWheel.y, 0});
    finger.up({kWheel.x + 1, kWheel.y, 0});
    // The rotation is still 0 from the first drag, which ended above the centre; following the
    // second one would have given -90.
    EXPECT_NEAR(wheel.rotation(), 0, 1e-3);
}

}  // namespace
