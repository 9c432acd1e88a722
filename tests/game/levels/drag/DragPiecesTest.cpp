/*
 * Drags two pieces with a simulated finger, the blue board on level 9 and the red circle on level
 * 17, and checks where they end up and when the level counts as won. Finger turns world points
 * into screen input and runs a frame after each event, so whatever is read after a call already
 * includes its effect. The circle wins by touching a shape tagged "win", not by being let go, and
 * the win is recorded in ControlData. The last tests load scenes with unfit pieces and expect an
 * error that names the object.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "support/PieceRun.h"

namespace {

using J = nlohmann::json;
// These are level numbers for openFromMap, not scene numbers: the refusal cases at the end load
// the same pieces by name from GamesScene16 and GamesScene24.
constexpr int kBoardLevel = 9, kCircleLevel = 17;

// A finger on the play field, in world units.
struct Finger {
    PieceRun& run;
    void down(eng::Vec3 w) {
        run.d.input().down(run.d.engine().worldToScreen(w));
        run.d.frames(1);
    }
    void move(eng::Vec3 w) {
        run.d.input().move(run.d.engine().worldToScreen(w));
        run.d.frames(1);
    }
    void up(eng::Vec3 w) {
        run.d.input().up(run.d.engine().worldToScreen(w));
        run.d.frames(1);
    }
};

void expectAt(eng::Vec3 got, eng::Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.02) << what;
    EXPECT_NEAR(got.y, want.y, 0.02) << what;
    // x and y come from a trip through screen coordinates and get a tolerance. z must match
    // exactly, which catches a piece that takes over the finger's depth.
    EXPECT_EQ(got.z, want.z) << what;
}

// ---- the free drag of the blue board (level 9) and the red circle (level 17) ----

struct DragCase {
    int level;
    const char* piece;
    eng::Vec3 corner;  // offset of the grab from the piece's centre
};

class GrabbedAtACorner : public ::testing::TestWithParam<DragCase> {};

TEST_P(GrabbedAtACorner, ThePieceStaysUnderTheFingerThereAndKeepsItsDepth) {
    const DragCase& c = GetParam();
    PieceRun run;
    // The depth of 0.25 differs from the finger's 0, so a drag that overwrote z could not pass by
    // chance.
    ASSERT_TRUE(run.openFromMap(c.level, {{c.piece, "", "position", J{-5, -1.5, 0.25}}}))
        << run.d.loadErrorText();
    eng::Vec3 start = run.at(c.piece);
    Finger f{run};
    f.down(start + c.corner);
    for (eng::Vec3 to :
         {eng::Vec3{-4, -1, 0}, eng::Vec3{-3, 0.5f, 0}, eng::Vec3{-3.5f, -0.5f, 0}}) {
        f.move(to);
        // The grab offset is kept through the drag. For the board, grabbed at (1.6, -1.1), a
        // finger at (-4, -1) puts the centre at (-5.6, 0.1), still at depth 0.25.
        expectAt(run.at(c.piece), to - c.corner + eng::Vec3{0, 0, 0.25f}, c.piece);
    }
    f.up({-3.5f, -0.5f, 0});
    expectAt(run.at(c.piece), eng::Vec3{-3.5f, -0.5f, 0.25f} - c.corner, c.piece);
}

INSTANTIATE_TEST_SUITE_P(Pieces, GrabbedAtACorner,
                         ::testing::Values(DragCase{kBoardLevel, "blueBoard", {1.6f, -1.1f, 0}},
                                           DragCase{kCircleLevel, "redCircle", {0.45f, 0.45f, 0}}),
                         [](const auto& info) { return std::string(info.param.piece); });

TEST(BlueBoard, APauseMidDragStopsItFollowingWhileTheLogLinesGoOn) {
    PieceRun run;
    ASSERT_TRUE(run.openFromMap(kBoardLevel));
    eng::Vec3 start = run.at("blueBoard");
    Finger f{run};
    run.d.clearLogs();
    f.down(start);
    EXPECT_TRUE(run.d.logged("Mouse Down "));
    f.move(start + eng::Vec3{1, 0, 0});
    EXPECT_TRUE(run.d.logged("Mouse Grag "));
    run.setStatus(ControlGames::GAMES_PAUSE);
    // The log has to be emptied here, or the drag line from before the pause would satisfy the
    // next check.
    run.d.clearLogs();
    f.move(start + eng::Vec3{3, 1, 0});
    EXPECT_TRUE(run.d.logged("Mouse Grag "));
    // The board stays where the last move before the pause left it; the finger's further two units
    // to the right and one up are not applied.
    expectAt(run.at("blueBoard"), start + eng::Vec3{1, 0, 0}, "after the pause");
    f.up(start + eng::Vec3{3, 1, 0});

    // A touch that begins in the pause still logs, and grabs nothing.
    run.d.clearLogs();
    // The board now lies one unit right of its start, so the finger goes down on its centre and
    // the touch really reaches it.
    f.down(start + eng::Vec3{1, 0, 0});
    f.move(start + eng::Vec3{2, 0, 0});
    EXPECT_TRUE(run.d.logged("Mouse Down "));
    EXPECT_TRUE(run.d.logged("Mouse Grag "));
    expectAt(run.at("blueBoard"), start + eng::Vec3{1, 0, 0}, "a drag begun in the pause");
}

// ---- the red circle onto the centre of the white rectangle (level 17) ----

TEST(RedCircle, WinsOnTheFirstOverlapWithTheFingerStillDownSnapsAndStays) {
    PieceRun run;
    ASSERT_TRUE(run.openFromMap(kCircleLevel));
    eng::Vec3 target = run.at("winArea"), start = run.at("redCircle");
    Finger f{run};
    f.down(start);
    const int steps = 60;
    int wonAt = -1;
    for (int i = 1; i <= steps && wonAt < 0; ++i) {
        // Sixty small steps of one frame each, so the first overlap falls on a step of its own,
        // well before the centre. The loop ends at the win with the finger still down.
        f.move(start + (target - start) * (float(i) / steps));
        if (run.status() == ControlGames::GAMES_WIN) wonAt = i;
    }
    ASSERT_GT(wonAt, 0) << "never won";
    EXPECT_LT(wonAt, steps) << "won only on reaching the exact centre";
    expectAt(run.at("redCircle"), target, "snapped");
    // The finger was never lifted, so a drag that outlived the win would carry the circle away
    // from the target here.
    f.move(target + eng::Vec3{3, 2, 0});
    f.up(target + eng::Vec3{3, 2, 0});
    expectAt(run.at("redCircle"), target, "stays");
    EXPECT_EQ(ControlData::getLevelStatus(kCircleLevel), ControlGames::LEVEL_WIN);
}

TEST(RedCircle, AShapeWithoutTheWinTagDoesNothing) {
    PieceRun run;
    // The white rectangle becomes a trigger area of its own, untagged; the circle is dropped on
    // it away from the win area at its centre.
    J whiteArea = J::array(
        {{{"type", "Image"}, {"sprite", "Lv1/24_white"}, {"size", {5.22, 3.5}}},
         {{"type", "BoxCollider"}, {"size", {5.22, 3.5}}, {"sensor", true}, {"touchable", false}}});
    ASSERT_TRUE(run.openFromMap(kCircleLevel, {{"whiteRect", "", "components", whiteArea}}))
        << run.d.loadErrorText();
    // The box reaches 2.61 to each side of its centre and 1.75 up and down, so an offset of (1.8,
    // -1.0) is inside the untagged area yet far from the middle.
    eng::Vec3 target = run.at("whiteRect") + eng::Vec3{1.8f, -1.0f, 0};
    Finger f{run};
    f.down(run.at("redCircle"));
    f.move(target);
    run.d.frames(5);
    EXPECT_EQ(run.status(), ControlGames::GAMES_PLAY);
    expectAt(run.at("redCircle"), target, "where the finger left it");
}

TEST(RedCircle, TwoWinShapesEnteredInOneStepRecordOneWin) {
    PieceRun run;
    // The white rectangle becomes a second target around the first.
    J whiteArea = J::array(
        {{{"type", "Image"}, {"sprite", "Lv1/24_white"}, {"size", {5.22, 3.5}}},
         {{"type", "BoxCollider"}, {"size", {5.22, 3.5}}, {"sensor", true}, {"touchable", false}}});
    // The tag and the sensor box together make the rectangle count as a target; the test above
    // adds the box alone and nothing happens.
    ASSERT_TRUE(run.openFromMap(kCircleLevel, {{"whiteRect", "", "tag", "win"},
                                               {"whiteRect", "", "components", whiteArea}}))
        << run.d.loadErrorText();
    Finger f{run};
    f.down(run.at("redCircle"));
    f.move(run.at("winArea"));  // one jump, into both at once
    run.d.frames(3);
    EXPECT_EQ(run.status(), ControlGames::GAMES_WIN);
    EXPECT_EQ(ControlData::getLevelStatus(kCircleLevel), ControlGames::LEVEL_WIN);
    // One win moves mLevel from 17 to 18. A second win in the same step would act on the level
    // already moved on, which this check and the next would show.
    EXPECT_EQ(ControlData::mLevel, kCircleLevel + 1);
    EXPECT_NE(ControlData::getLevelStatus(kCircleLevel + 1), ControlGames::LEVEL_WIN);
}

TEST(RedCircle, TheContactCountsInAPauseButTheFingerDoesNot) {
    PieceRun run;
    ASSERT_TRUE(run.openFromMap(kCircleLevel));
    run.setStatus(ControlGames::GAMES_PAUSE);
    Finger f{run};
    eng::Vec3 start = run.at("redCircle");
    f.down(start);
    f.move(run.at("winArea"));
    expectAt(run.at("redCircle"), start, "no drag in the pause");
    EXPECT_EQ(run.status(), ControlGames::GAMES_PAUSE);
    // Something else brings the circle there: the target still counts.
    run.object("redCircle").setWorldPosition(run.at("winArea") + eng::Vec3{0.3f, 0, 0});
    // Placing the object does not itself report a contact; the physics has to run a few frames
    // first.
    run.d.frames(3);
    EXPECT_EQ(run.status(), ControlGames::GAMES_WIN);
    // The circle was put 0.3 beside the centre, so finding it at the centre shows that the snap
    // ran as well.
    expectAt(run.at("redCircle"), run.at("winArea"), "snapped");
}

struct Refusal {
    const char* name;
    int scene;
    const char* object;
    Patch patch;
    const char* says;
};

class DragRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(DragRefusals, TheScreenDoesNotLoadAndTheErrorNamesTheObject) {
    const Refusal& r = GetParam();
    PieceRun run;
    EXPECT_FALSE(run.open("GamesScene" + std::to_string(r.scene), {r.patch}));
    // A failed load alone is not enough: the error must belong to the named object and mention the
    // kind of area it lacks.
    EXPECT_TRUE(run.d.loadErrorAt(r.object, "", r.says)) << run.d.loadErrorText();
}

// The board keeps its collider but can no longer be touched. The circle's component list is
// replaced by one whose collider has no sensor entry, so it is solid and cannot act as a trigger.
INSTANTIATE_TEST_SUITE_P(
    LevelData, DragRefusals,
    ::testing::Values(Refusal{"BoardWithoutTouchArea",
                              16,
                              "blueBoard",
                              {"blueBoard", "BoxCollider", "touchable", false},
                              "touch area"},
                      Refusal{"CircleWithoutTriggerArea",
                              24,
                              "redCircle",
                              {"redCircle", "", "components",
                               J::array({{{"type", "Image"}, {"sprite", "Lv1/24_circle"}},
                                         {{"type", "CircleCollider"}, {"radius", 0.7}},
                                         {{"type", "Object24"}}})},
                              "trigger area"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
