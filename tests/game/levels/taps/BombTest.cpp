/*
 * Checks the bomb level: each touch shows one more piece, the last one wins and sets off the
 * explosion, and until then sparks keep appearing at the piece that comes next. Most tests open
 * the level from the map, some with patched level data that shortens the piece list or changes the
 * spark interval, and then watch spawned copies by name frame by frame. The closing table breaks
 * one field at a time and expects loading to fail with an error naming the place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/taps/GS15.h"
#include "support/PieceRun.h"

namespace {

using Sounds = std::vector<std::string>;
using J = nlohmann::json;
constexpr int kLevel = 8;

// Spawned copies share one name, so callers tell them apart by id. Objects no longer alive are
// left out.
std::vector<eng::GameObject*> copiesNamed(PieceRun& run, const std::string& name) {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* o : run.d.engine().objects())
        if (o->alive() && o->name() == name) out.push_back(o);
    return out;
}

// Every spark that appears during `seconds` (not those already there), by id, with where and
// how it was turned.
struct Spark {
    eng::Vec3 at;
    float rotation;
};
// Steps one frame at a time so that short-lived sparks are caught. emplace keeps the first
// sighting, so the place and angle are those from when the spark appeared. Seconds become frames
// at 60 a second, rounded: 0.32 gives 19 frames and 3.05 gives 183.
std::map<uint64_t, Spark> sparksDuring(PieceRun& run, double seconds) {
    std::set<uint64_t> before;
    for (eng::GameObject* s : copiesNamed(run, "GS15Spark")) before.insert(s->id());
    std::map<uint64_t, Spark> seen;
    for (int f = 0; f < int(seconds * 60 + 0.5); ++f) {
        run.d.frames(1);
        for (eng::GameObject* s : copiesNamed(run, "GS15Spark"))
            if (!before.count(s->id()))
                seen.emplace(s->id(), Spark{s->worldPosition(), s->rotation()});
    }
    return seen;
}

// Cuts the bomb's list down to three pieces, so the third touch is the winning one.
Patch threePieces() {
    return {"bomb", "GS15", "arrObj", J{"piece0", "piece1", "piece2"}};
}

TEST(Bomb, EachTouchShowsTheNextPieceAndTheLastSetsTheBombOff) {
    PieceRun run;
    ASSERT_TRUE(run.openFromMap(kLevel, {threePieces()})) << run.d.loadErrorText();
    for (int i = 0; i < 2; ++i) {
        run.tap("bomb");
        EXPECT_TRUE(run.object("piece" + std::to_string(i)).activeSelf()) << i;
        EXPECT_FALSE(run.object("piece" + std::to_string(i + 1)).activeSelf()) << i;
        EXPECT_EQ(run.newSounds(), Sounds{"button"}) << i;
        EXPECT_EQ(run.status(), ControlGames::GAMES_PLAY);
    }
    run.tap("bomb");
    EXPECT_TRUE(run.object("piece2").activeSelf());
    EXPECT_EQ(run.status(), ControlGames::GAMES_WIN);
    // The winning touch plays "pass" and "bomb" in place of the usual "button".
    EXPECT_EQ(run.newSounds(), (Sounds{"pass", "bomb"}));
    EXPECT_EQ(ControlData::getLevelStatus(kLevel), ControlGames::LEVEL_WIN);
    auto blasts = copiesNamed(run, "GS15Explosion");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->worldPosition().x, run.at("bomb").x);
    EXPECT_EQ(blasts[0]->worldPosition().y, run.at("bomb").y);
    EXPECT_EQ(blasts[0]->rotation(), 0);
    // Alpha is 0 along with the colour, so the bomb can no longer be seen.
    eng::Color c = run.object("bomb").get<eng::Image>()->color;
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{0, 0, 0, 0}));

    run.tap("bomb");  // still there to touch, but the level is over
    EXPECT_EQ(run.newSounds(), Sounds{});
    EXPECT_EQ(run.object("bomb").get<GS15>()->shownPieces(), 3);

    // Even put back into play, nothing is read past the last piece.
    run.setStatus(ControlGames::GAMES_PLAY);
    // All three pieces are shown, so there is no next piece. Sparks are placed at the next piece
    // and a touch shows it, so both have to stop here.
    EXPECT_TRUE(sparksDuring(run, 1).empty());
    run.tap("bomb");
    EXPECT_EQ(run.newSounds(), Sounds{});
    EXPECT_EQ(run.object("bomb").get<GS15>()->shownPieces(), 3);
}

TEST(Bomb, SparksComeAboutOnceASecondAtTheNextPieceTurnedByAWholeAngle) {
    PieceRun run;
    // With an interval of 1 s, sparks fall at about 1, 2 and 3 s; the extra 0.05 s lets the third
    // one be seen.
    ASSERT_TRUE(run.openFromMap(kLevel, {{"bomb", "GS15", "timeBornFire", 1}}));
    auto first = sparksDuring(run, 3.05);
    EXPECT_EQ(first.size(), 3u);
    eng::Vec3 piece0 = run.object("piece0").worldPosition();
    for (auto& [id, s] : first) {
        EXPECT_EQ(s.at.x, piece0.x);
        EXPECT_EQ(s.at.y, piece0.y);
        // Equal to its own floor means a whole number of degrees.
        EXPECT_EQ(s.rotation, std::floor(s.rotation));
        EXPECT_GE(s.rotation, 0);
        EXPECT_LE(s.rotation, 359);
    }
    // One touch makes piece1 the next piece, so sparks born from now on must appear there.
    run.tap("bomb");
    eng::Vec3 piece1 = run.object("piece1").worldPosition();
    for (auto& [id, s] : sparksDuring(run, 1.05)) {
        EXPECT_EQ(s.at.x, piece1.x);
        EXPECT_EQ(s.at.y, piece1.y);
    }
}

TEST(Bomb, TheSparkAnglesComeFromTheRunsSeededSource) {
    auto angles = [](uint64_t seed) {
        PieceRun run(seed);
        EXPECT_TRUE(run.openFromMap(kLevel));
        std::vector<float> a;
        for (auto& [id, s] : sparksDuring(run, 3)) a.push_back(s.rotation);
        return a;
    };
    std::vector<float> once = angles(7);
    // Several angles are needed for the comparisons to mean something: with only one or two,
    // different seeds could agree by chance.
    ASSERT_GE(once.size(), 5u);
    EXPECT_EQ(angles(7), once);
    EXPECT_NE(angles(8), once);
}

TEST(Bomb, NoSparksWhileTheHintPanelIsOpenOrAfterTheWin) {
    PieceRun run;
    ASSERT_TRUE(run.openFromMap(kLevel, {threePieces()}));
    run.tap("buttonHint");
    ASSERT_EQ(run.status(), ControlGames::GAMES_PAUSE);
    EXPECT_TRUE(sparksDuring(run, 1).empty());
    run.tap("bomb");  // the bomb sits under the open panel's dim; either way nothing happens
    EXPECT_EQ(run.object("bomb").get<GS15>()->shownPieces(), 0);

    // A fresh run, so the win is tested without the pause and open panel of the first one.
    PieceRun won;
    ASSERT_TRUE(won.openFromMap(kLevel, {threePieces()}));
    for (int i = 0; i < 3; ++i) won.tap("bomb");
    ASSERT_EQ(won.status(), ControlGames::GAMES_WIN);
    won.d.seconds(0.5);  // sparks spawned before the win are gone by now
    EXPECT_TRUE(sparksDuring(won, 1).empty());
}

TEST(Bomb, ASparkCopyVanishesOnItsTimeInEveryStatus) {
    for (int status : {ControlGames::GAMES_PLAY, ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN,
                       ControlGames::GAMES_LOSE}) {
        PieceRun run;
        ASSERT_TRUE(run.openFromMap(kLevel));
        // 19 frames end just after 0.3 s, so a single spark exists and begin() is that one.
        auto sparks = sparksDuring(run, 0.32);  // the first spark comes at 0.3 s
        ASSERT_EQ(sparks.size(), 1u);
        const uint64_t spark = sparks.begin()->first;
        // Searches by id, because in play newer sparks with the same name keep appearing and would
        // hide that this one has gone.
        auto alive = [&] {
            for (eng::GameObject* s : copiesNamed(run, "GS15Spark"))
                if (s->id() == spark) return true;
            return false;
        };
        run.setStatus(status);
        // The two checks fall about 0.22 s and 0.42 s after the spark came, on either side of its
        // lifetime.
        run.d.seconds(0.2);
        EXPECT_TRUE(alive()) << "status " << status;
        run.d.seconds(0.2);  // 0.35 s after it came
        EXPECT_FALSE(alive()) << "status " << status;
    }
}

struct Refusal {
    const char* name;
    Patch patch;
    const char* object;
    // Empty when the error concerns the object as a whole and not one of its fields.
    const char* field;
    const char* says;
};

class BombRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(BombRefusals, TheScreenDoesNotLoadAndTheErrorNamesTheField) {
    PieceRun run;
    // Opens the scene by name, without going through the map, since the load is expected to fail.
    EXPECT_FALSE(run.open("GamesScene15", {GetParam().patch}));
    EXPECT_TRUE(run.d.loadErrorAt(GetParam().object, GetParam().field, GetParam().says))
        << run.d.loadErrorText();
}

// The place patched and the place reported can differ: making piece3 active is reported at the
// bomb's arrObj, because the list requires its pieces to start hidden, and a collider that cannot
// be touched is reported on the bomb with no field.
INSTANTIATE_TEST_SUITE_P(
    LevelData, BombRefusals,
    ::testing::Values(
        Refusal{"NoPieces", {"bomb", "GS15", "arrObj", J::array()}, "bomb", "arrObj", "at least 1"},
        Refusal{"MissingSpark",
                {"bomb", "GS15", "mFire", "Prefabs/NoSuchSpark"},
                "bomb",
                "mFire",
                "missing"},
        Refusal{"ATemplateThatNeverVanishes",
                {"bomb", "GS15", "mDestroy", "Prefabs/StarExplosion"},
                "bomb",
                "mDestroy",
                "GS15_Destroy"},
        Refusal{
            "APieceShownAtTheStart", {"piece3", "", "active", true}, "bomb", "arrObj", "piece 3"},
        Refusal{"NoSparkInterval",
                {"bomb", "GS15", "timeBornFire", 0},
                "bomb",
                "timeBornFire",
                "above 0"},
        Refusal{"ABombWithoutTouchArea",
                {"bomb", "CircleCollider", "touchable", false},
                "bomb",
                "",
                "touch area"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
