/*
 * Tests a piece that follows the finger and is won by being pulled more than 3.5 units from its
 * rest point. Each case presses, moves in steps and releases, looking at the status after each
 * step, because the win comes during the drag and not on release. Without a win the release sends
 * the piece back to its rest point; after one it stays where the winning step put it. The last
 * suite repeats the touch, the step and the release in each game status, where a touch always
 * sounds but only play lets the piece move.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/ResetShake.h"
#include "game/levels/drag/Object32.h"
#include "support/PieceRun.h"
#include "support/WorldFinger.h"

namespace {

constexpr int kPlay = ControlGames::GAMES_PLAY;
constexpr int kPause = ControlGames::GAMES_PAUSE;
constexpr int kWin = ControlGames::GAMES_WIN;
constexpr int kLose = ControlGames::GAMES_LOSE;

// The fixture's piece rests at (-4, 1); the moves are the finger's offsets from there.
constexpr eng::Vec3 kRest{-4, 1, 0};

// Turns an offset from the rest point into a world position: at(3.4, 0) is (-0.6, 1).
eng::Vec3 at(float dx, float dy) {
    return {kRest.x + dx, kRest.y + dy, 0};
}

// Counts only lines that begin with the prefix, since rfind with position 0 cannot match further
// along.
int aaaaLines(const Driver& d) {
    return int(std::count_if(d.logs().begin(), d.logs().end(),
                             [](const std::string& l) { return l.rfind("AAAA ", 0) == 0; }));
}

struct PullCase {
    const char* name;
    std::vector<eng::Vec3> moves;  // finger positions after the press at the rest point
    bool wins;
    // Counts from 0 within the moves; the press is not one of them.
    int winningMove;  // index of the move that wins, -1 for none
};

// Lets the test framework print a case by its name in place of its raw bytes.
void PrintTo(const PullCase& c, std::ostream* os) {
    *os << c.name;
}

class PulledPiece : public ::testing::TestWithParam<PullCase> {};

TEST_P(PulledPiece, WinsOnTheFirstStepBeyondThreeAndAHalfAndOtherwiseSpringsBack) {
    const PullCase& c = GetParam();
    PieceRun run;
    ASSERT_TRUE(run.open("MovePieces"));
    Driver& d = run.d;
    eng::GameObject& piece = *d.find("piece");
    WorldFinger finger(d);
    finger.down(kRest);
    for (size_t i = 0; i < c.moves.size(); ++i) {
        finger.move(c.moves[i]);
        // Expected false before the winning move and true from it onwards, so a win that comes too
        // early, too late or is taken back fails at the step concerned.
        bool wonYet = c.wins && int(i) >= c.winningMove;
        EXPECT_EQ(ControlGames::inStatus == kWin, wonYet) << "after move " << i;
    }
    // Moves after the win no longer count, so the piece is looked for at the winning one.
    eng::Vec3 lastPlayed = c.wins ? c.moves[size_t(c.winningMove)] : c.moves.back();
    EXPECT_NEAR(piece.worldPosition().x, lastPlayed.x, 1e-4) << "the origin is under the finger";
    EXPECT_NEAR(piece.worldPosition().y, lastPlayed.y, 1e-4);
    finger.up(c.moves.back());
    eng::Vec3 after = piece.worldPosition();
    eng::Vec3 expected = c.wins ? lastPlayed : kRest;
    EXPECT_NEAR(after.x, expected.x, 1e-4);
    EXPECT_NEAR(after.y, expected.y, 1e-4);
    EXPECT_EQ(after.z, 0);
    // The shake component is present only after a spring back, which tells a real return from a
    // piece that never left.
    EXPECT_EQ(piece.get<ResetShake>() != nullptr, !c.wins) << "a spring back shows itself";
    // The level number starts at 1 and goes to 2 on a win. The steps and the release that follow a
    // win must not push it further.
    EXPECT_EQ(ControlData::mLevel, c.wins ? 2 : 1) << "one win is recorded, once";
}

// The limit itself does not win, in either direction. The diagonal case shows that the straight
// distance counts and not each axis: 2.5 and 2.5 are both under 3.5, but together they make about
// 3.54. The last case comes back within the limit after winning, and even that brings no spring
// back.
INSTANTIATE_TEST_SUITE_P(
    Pulls, PulledPiece,
    ::testing::Values(
        PullCase{"ThreePointFourAwayThenReleased", {at(1, 0), at(3.4f, 0)}, false, -1},
        PullCase{"ExactlyThreeAndAHalf", {at(2, 0), at(3.5f, 0)}, false, -1},
        PullCase{"ThreeAndAHalfDownwards", {at(0, -3.5f)}, false, -1},
        PullCase{"FirstStepPastItWinsWithTheFingerDown", {at(2, 0), at(3.6f, 0)}, true, 1},
        PullCase{"DiagonalPastIt", {at(2.5f, 2.5f)}, true, 0},
        PullCase{"AfterTheWinItStaysWhereTheWinningStepPutIt",
                 {at(-3.8f, 0), at(-1, 0), at(0.5f, 0.5f)},
                 true,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PulledPiece, KeepsNoGrabOffsetAndLogsItsPlaceAndDistanceOnEveryStep) {
    PieceRun run;
    ASSERT_TRUE(run.open("MovePieces"));
    Driver& d = run.d;
    eng::GameObject& piece = *d.find("piece");
    WorldFinger finger(d);
    d.clearLogs();
    // Pressed off centre on purpose. If the grab offset were kept, a move of 0.1 would shift the
    // piece by 0.1; as it is, its origin goes to the finger, 0.5 from rest.
    finger.down(at(0.4f, 0.4f));  // near the corner of its touch area
    finger.move(at(0.5f, 0.4f));
    EXPECT_NEAR(piece.worldPosition().x, kRest.x + 0.5f, 1e-4);
    EXPECT_NEAR(piece.worldPosition().y, kRest.y + 0.4f, 1e-4);
    finger.move(at(1, 1));
    // Two moves give four lines, so the press itself adds none.
    EXPECT_EQ(aaaaLines(d), 4) << "two lines a step";
    EXPECT_TRUE(std::any_of(d.logs().begin(), d.logs().end(), [](const std::string& l) {
        return l.rfind("AAAA 1.414", 0) == 0;
    })) << "the distance from the rest point";
}

TEST(PulledPiece, ALetGoOutsideTheWindowStillSpringsBack) {
    PieceRun run;
    ASSERT_TRUE(run.open("MovePieces"));
    Driver& d = run.d;
    WorldFinger finger(d);
    finger.down(kRest);
    // About 2.24 from rest and so short of a win, which leaves the release to bring the piece
    // back.
    finger.move(at(2, -1));
    finger.upOutside();
    EXPECT_NEAR(d.find("piece")->worldPosition().x, kRest.x, 1e-4);
    EXPECT_NEAR(d.find("piece")->worldPosition().y, kRest.y, 1e-4);
}

// ---- what a touch, a drag step and a release do in each game status ----

struct StatusCase {
    const char* name;
    int status;
    bool follows;  // drag steps move the piece (and log), release puts it back
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class PulledPieceStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(PulledPieceStatus, SoundsOnTouchAlwaysAndMovesOnlyWhilePlaying) {
    const StatusCase& c = GetParam();
    PieceRun run;
    ASSERT_TRUE(run.open("MovePieces"));
    Driver& d = run.d;
    eng::GameObject& piece = *d.find("piece");
    // Set after the screen has opened, so that the load itself runs as usual.
    ControlGames::inStatus = c.status;
    run.newSounds();
    d.clearLogs();
    WorldFinger finger(d);
    finger.down(kRest);
    EXPECT_EQ(run.newSounds(), std::vector<std::string>{"number"});
    // Far enough to win in one step, so the statuses that ignore the drag are tested with a move
    // that would have mattered.
    finger.move(at(5, 0));
    EXPECT_NEAR(piece.worldPosition().x, c.follows ? kRest.x + 5 : kRest.x, 1e-4);
    EXPECT_EQ(aaaaLines(d), c.follows ? 2 : 0);
    EXPECT_EQ(ControlGames::inStatus, c.follows ? kWin : c.status);
    // In play that step has already won, and a release after a win is covered above.
    if (c.follows) return;
    // The ignored drag left the piece at rest, where a spring back could not be seen. From one
    // unit away it could.
    piece.setWorldPosition(at(1, 1));  // moved by something else while not playing
    finger.up(at(5, 0));
    EXPECT_NEAR(piece.worldPosition().x, kRest.x + 1, 1e-4)
        << "a release out of play moves nothing";
}

INSTANTIATE_TEST_SUITE_P(Statuses, PulledPieceStatus,
                         ::testing::Values(StatusCase{"Play", kPlay, true},
                                           StatusCase{"Pause", kPause, false},
                                           StatusCase{"Win", kWin, false},
                                           StatusCase{"Lose", kLose, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
