/*
 * Takes screws out of the board of level 4 and checks both sides of each removal: the screw object
 * on the screen and the joint it held in Box2D. The board hangs on four pins and drops when the
 * last one goes, which wins the level once it is below -2.6. Counting joints directly on the body
 * shows whether a pin is really gone, independent of what the board appears to do. The last tests
 * break one screw's parts and expect the screen to be refused.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "support/PhysicsRun.h"

using namespace physics_levels;

namespace {

constexpr int kPlay = ControlGames::GAMES_PLAY;
constexpr int kWin = ControlGames::GAMES_WIN;

std::string screw(int i) {
    return "screw" + std::to_string(i);
}

// Box2D keeps one edge per joint attached to a body, so the length of this list is the number of
// pins still holding the board.
int pins(b2Body* board) {
    int n = 0;
    for (b2JointEdge* j = board->GetJointList(); j; j = j->next) ++n;
    return n;
}

struct Board {
    Driver d{options()};
    // Null when the screen did not load; otherwise valid only as long as the board object exists.
    b2Body* body = nullptr;
    Board() {
        if (!openScreen(d, "GamesScene11")) {
            ADD_FAILURE() << d.loadErrorText();
            return;
        }
        d.frames(2);
        body = d.get<eng::RigidBody>("board")->body();
    }
    // Needs the board to be on the screen; once it has been removed, find gives null.
    float y() const { return d.find("board")->worldPosition().y; }
};

TEST(Screws, ATouchClicksAndTakesOutTheScrewAndItsPin) {
    Board b;
    ASSERT_NE(b.body, nullptr);
    ASSERT_EQ(pins(b.body), 4);
    size_t mark = soundMark(b.d);
    ASSERT_TRUE(b.d.tapObject(screw(1)));
    EXPECT_EQ(playedSince(b.d, mark), std::vector<std::string>{"button"});
    EXPECT_EQ(b.d.find(screw(1)), nullptr);
    EXPECT_EQ(pins(b.body), 3);
    b.d.seconds(2);
    // Two seconds are enough for a loosened board to fall or swing visibly away from its height of
    // 1.3.
    EXPECT_NEAR(b.y(), 1.3f, 1e-3) << "three pins hold the board still";
}

class ScrewOutsidePlay : public ::testing::TestWithParam<int> {};

TEST_P(ScrewOutsidePlay, IsSilentAndStaysIn) {
    Board b;
    ASSERT_NE(b.body, nullptr);
    ControlGames::inStatus = GetParam();
    size_t mark = soundMark(b.d);
    ASSERT_TRUE(b.d.tapObject(screw(0)));
    EXPECT_TRUE(playedSince(b.d, mark).empty());
    EXPECT_NE(b.d.find(screw(0)), nullptr);
    EXPECT_EQ(pins(b.body), 4);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ScrewOutsidePlay,
                         ::testing::Values(ControlGames::GAMES_PAUSE, kWin,
                                           ControlGames::GAMES_LOSE),
                         [](const auto& info) { return "Status" + std::to_string(info.param); });

class LastScrew : public ::testing::TestWithParam<int> {};

// Takes out the other three screws first, so each screw in turn has to carry the swinging board
// alone.
TEST_P(LastScrew, HoldsTheBoardAboveTheLineAndItsRemovalDropsIt) {
    Board b;
    ASSERT_NE(b.body, nullptr);
    for (int i = 0; i < 4; ++i)
        if (i != GetParam()) {
            ASSERT_TRUE(b.d.tapObject(screw(i)));
        }
    ASSERT_EQ(pins(b.body), 1);
    float lowest = b.y();
    // Runs until Box2D puts the board to sleep, at most eight seconds. Sleep means the swing is
    // over, so lowest then holds the deepest point of the whole movement.
    for (int f = 0; f < 60 * 8 && b.body->IsAwake(); ++f) {
        b.d.frames(1);
        lowest = std::min(lowest, b.y());
    }
    EXPECT_GT(lowest, -2.6f) << "hanging on one screw is no win";
    EXPECT_EQ(ControlGames::inStatus, kPlay);
    ASSERT_FALSE(b.body->IsAwake())
        << "the board settles and sleeps; still turning at " << b.body->GetAngularVelocity()
        << " rad/s, moving at " << b.body->GetLinearVelocity().Length();

    ASSERT_TRUE(b.d.tapObject(screw(GetParam())));
    // The board was asleep, so removing the last pin also has to wake it, or it would stay hanging
    // in the air.
    b.d.seconds(2);
    EXPECT_LT(b.y(), -2.6f);
    EXPECT_EQ(ControlGames::inStatus, kWin);
    EXPECT_EQ(ControlData::mLevel, 5) << "level 4 is recorded as won";
    b.d.seconds(2);
    EXPECT_EQ(b.d.find("board"), nullptr) << "gone once far below the field";
}

INSTANTIATE_TEST_SUITE_P(Screws, LastScrew, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Screw" + std::to_string(info.param); });

struct ScrewFault {
    const char* name;
    nlohmann::json components;
    const char* says;
};

class ScrewRefusal : public ::testing::TestWithParam<ScrewFault> {};

// Replaces all components of screw2 and leaves the other screws intact, so the single error must
// name this screw and its HingeJoint.
TEST_P(ScrewRefusal, TheScreenDoesNotLoadAndTheErrorNamesTheScrew) {
    Driver d(options());
    EXPECT_FALSE(
        openScreen(d, "GamesScene11", {{"screw2", "", "components", GetParam().components}}));
    EXPECT_TRUE(d.loadErrorAt("screw2", "HingeJoint", GetParam().says)) << d.loadErrorText();
    EXPECT_EQ(d.engine().loadErrors().size(), 1u) << d.loadErrorText();
}

const nlohmann::json kImage = {{"type", "Image"}, {"sprite", "Lv1/11_2"}, {"size", {0.62, 0.62}}};
const nlohmann::json kBody = {{"type", "RigidBody"}, {"bodyType", "static"}};
const nlohmann::json kArea = {{"type", "CircleCollider"}, {"radius", 0.62}, {"sensor", true}};
const nlohmann::json kScrew = {{"type", "ObjectScrew"}};

// One screw has no joint at all, the other has a joint that names no body to hold; each gets its
// own message.
INSTANTIATE_TEST_SUITE_P(
    Faults, ScrewRefusal,
    ::testing::Values(ScrewFault{"NoHinge", {kImage, kBody, kArea, kScrew}, "needs the HingeJoint"},
                      ScrewFault{"HingeToNothing",
                                 {kImage, kBody, kArea, {{"type", "HingeJoint"}}, kScrew},
                                 "connectedBody"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
