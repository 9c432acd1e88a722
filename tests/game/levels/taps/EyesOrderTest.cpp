/*
 * Checks a level whose objects must be touched in rising id order, each accepted touch tinting the
 * object and shifting both eyes by a small step. A touch out of order opens the level afresh, and
 * twelve accepted touches win it. The parameterised test adds up the expected eye offset as it
 * taps, then compares sounds, status and counters with the case. The remaining tests cover touches
 * outside play, counters left over from earlier runs, and level data that must be refused at load.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/Image.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/taps/GS26.h"
#include "support/PieceRun.h"

namespace {

using Sounds = std::vector<std::string>;
constexpr int kLevel = 19;

// The touchable object of the screen that has this id.
eng::GameObject* withId(PieceRun& run, int id) {
    // Objects without a GS26 component give a null g and are passed over, as are objects no longer
    // alive.
    for (eng::GameObject* o : run.d.engine().objects())
        if (auto* g = o->get<GS26>(); g && o->alive() && g->inID == id) return o;
    return nullptr;
}

// Expected eye movement for one accepted touch, in world units. An unknown direction gives a zero
// step, so the test would then expect the eyes to stay put.
eng::Vec3 stepOf(int dir) {
    switch (dir) {
        case GS26::LEFT:
            return {-0.1f, 0, 0};
        case GS26::RIGHT:
            return {0.1f, 0, 0};
        case GS26::UP:
            return {0, 0.1f, 0};
        case GS26::DOWN:
            return {0, -0.1f, 0};
        default:
            return {};
    }
}

// One sequence of touches and its outcome. The id at index `accepted`, if there is one, is the
// wrong touch, and the test stops there. With neither flag set, the level simply stays open and in
// play.
struct OrderCase {
    const char* name;
    std::vector<int> ids;
    int accepted;  // touches that count before a wrong one (all of them when none is wrong)
    bool reopens, wins;
};

// Found by GoogleTest through the type's namespace, so a failure prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class EyesOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EyesOrder, RightTouchesTintAndMoveTheEyesAWrongOneReopensTheLevel) {
    const OrderCase& c = GetParam();
    PieceRun run;
    ASSERT_TRUE(run.openFromMap(kLevel)) << run.d.loadErrorText();
    // Remembered to tell a reopened level from the same one: the scene name is equal in both
    // cases, but a fresh copy has a new object with another id.
    const uint64_t screen = run.object("face").id();
    const eng::Vec3 left0 = run.at("eyeLeft"), right0 = run.at("eyeRight");
    eng::Vec3 moved;
    for (size_t i = 0; i < c.ids.size(); ++i) {
        eng::GameObject* o = withId(run, c.ids[i]);
        ASSERT_NE(o, nullptr) << "no object with id " << c.ids[i];
        bool right = int(i) < c.accepted;
        // Steps add up over the sequence, so each check below compares with the starting position
        // plus all accepted steps so far.
        if (right) moved = moved + stepOf(o->get<GS26>()->inDir);
        run.tap(o->name());
        // A wrong touch replaces the screen, so o must not be used after it.
        if (!right) break;
        eng::Color t = o->get<eng::Image>()->color;
        EXPECT_EQ((std::vector<int>{t.r, t.g, t.b, t.a}), (std::vector<int>{61, 240, 240, 255}));
        EXPECT_NEAR(run.at("eyeLeft").x, left0.x + moved.x, 1e-4);
        EXPECT_NEAR(run.at("eyeLeft").y, left0.y + moved.y, 1e-4);
        EXPECT_NEAR(run.at("eyeRight").x, right0.x + moved.x, 1e-4);
        EXPECT_NEAR(run.at("eyeRight").y, right0.y + moved.y, 1e-4);
    }
    // Parentheses make this a count and a value, not a list of elements. The wrong touch sounds
    // too: three accepted and one wrong give four "button" entries.
    Sounds expected(size_t(c.reopens ? c.accepted + 1 : c.accepted), "button");
    if (c.wins) expected.push_back("pass");
    EXPECT_EQ(run.newSounds(), expected);
    EXPECT_EQ(run.status() == ControlGames::GAMES_WIN, c.wins);
    EXPECT_EQ(ControlData::getLevelStatus(kLevel),
              c.wins ? ControlGames::LEVEL_WIN : ControlGames::LEVEL_PLAY);
    if (!c.reopens) {
        EXPECT_EQ(run.object("face").id(), screen);
        EXPECT_EQ(ControlGames::inCount, c.accepted);
        return;
    }
    // A fresh copy of the same level: nothing lost, nothing recorded, everything back.
    EXPECT_EQ(run.d.scene(), "GamesScene26");
    EXPECT_NE(run.object("face").id(), screen);
    EXPECT_EQ(run.status(), ControlGames::GAMES_PLAY);
    EXPECT_EQ(ControlData::mLevel, kLevel);
    EXPECT_EQ(ControlGames::inButton, 0);
    EXPECT_EQ(ControlGames::inCount, 0);
    EXPECT_EQ(run.at("eyeLeft").x, left0.x);
    EXPECT_EQ(run.at("eyeLeft").y, left0.y);
    EXPECT_EQ(run.at("eyeRight").x, right0.x);
    // An accepted touch sets red to 61, so 255 on all twelve shows that no tint was carried over.
    for (int id = 0; id < 12; ++id)
        EXPECT_EQ(withId(run, id)->get<eng::Image>()->color.r, 255) << id;
}

// Ids from 0 to n - 1; upTo(12) therefore names the whole set, 0 to 11.
std::vector<int> upTo(int n) {
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(i);
    return ids;
}

// The first touch may start above 0, but each later one must go on upward. Starting at 1 therefore
// reaches 11 after only eleven accepted touches, and the 0 that follows is out of order, so that
// start cannot win.
INSTANTIATE_TEST_SUITE_P(
    Touches, EyesOrder,
    ::testing::Values(OrderCase{"ThreeInOrderThenASkip", {0, 1, 2, 5}, 3, true, false},
                      OrderCase{"AnyFirstThenOnUpward", {3, 4}, 2, false, false},
                      OrderCase{"BackToZeroAfterALaterStart", {3, 4, 0}, 2, true, false},
                      OrderCase{"OneObjectTwice", {0, 0}, 1, true, false},
                      OrderCase{"ElevenDoNotWin", upTo(11), 11, false, false},
                      OrderCase{"TheTwelfthWins", upTo(12), 12, false, true},
                      OrderCase{"StartedLateNothingComesAfterEleven",
                                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0},
                                11,
                                true,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EyesOrder, TouchesOutsidePlayAreSilentAndCountNothing) {
    for (int status :
         {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN, ControlGames::GAMES_LOSE}) {
        PieceRun run;
        ASSERT_TRUE(run.openFromMap(kLevel));
        const uint64_t screen = run.object("face").id();
        run.setStatus(status);
        // In play this touch would count and the one on 5 would reopen the level as a skip, so
        // both outcomes are ruled out below.
        run.tap(withId(run, 0)->name());
        run.tap(withId(run, 5)->name());
        EXPECT_EQ(run.newSounds(), Sounds{}) << status;
        EXPECT_EQ(ControlGames::inCount, 0) << status;
        EXPECT_EQ(run.object("face").id(), screen) << status;
    }
}

TEST(EyesOrder, TheLevelStartsWithTheCountersCleared) {
    // The counters are statics that outlive a screen. If 11 were kept, the single touch below
    // would be the twelfth and win, which the status check would catch.
    ControlGames::inButton = 7;
    ControlGames::inCount = 11;
    PieceRun run;
    ASSERT_TRUE(run.openFromMap(kLevel));
    run.tap(withId(run, 0)->name());
    EXPECT_EQ(ControlGames::inCount, 1);
    EXPECT_EQ(run.status(), ControlGames::GAMES_PLAY);
}

// One change to the level data and the load error it must cause. An empty `field` is used where
// the error belongs to the object as a whole. The test looks for the error on gem3, so each patch
// has to target that object.
struct Refusal {
    const char* name;
    Patch patch;
    const char* field;
    const char* says;
};

class EyesOrderRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(EyesOrderRefusals, TheScreenDoesNotLoadAndTheErrorNamesTheField) {
    PieceRun run;
    EXPECT_FALSE(run.open("GamesScene26", {GetParam().patch}));
    EXPECT_TRUE(run.d.loadErrorAt("gem3", GetParam().field, GetParam().says))
        << run.d.loadErrorText();
}

INSTANTIATE_TEST_SUITE_P(
    LevelData, EyesOrderRefusals,
    ::testing::Values(
        Refusal{"NoLeftEye", {"gem3", "GS26", "mEyeLeft", nullptr}, "mEyeLeft", "required"},
        Refusal{"AnEyeThatIsNotThere",
                {"gem3", "GS26", "mEyeRight", "eyeMiddle"},
                "mEyeRight",
                "eyeMiddle"},
        Refusal{"NoId", {"gem3", "GS26", "inID", nullptr}, "inID", "required"},
        Refusal{"NoTouchArea", {"gem3", "BoxCollider", "touchable", false}, "", "touch area"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
