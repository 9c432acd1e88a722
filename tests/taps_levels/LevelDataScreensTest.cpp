/*
 * Plays levels with taps on named objects and checks what the taps leave behind: the level's
 * status, the scene, the objects still alive and the sounds heard. One parametrized test taps the
 * wrong objects before the right one, each level giving its own list. The other compares a
 * padlock's digits with the number of candies on the screen, before and after the napkin goes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/GamesAnswer.h"
#include "game/levels/drag/ObjectEyes.h"
#include "support/LevelRun.h"

namespace {

using sequences::LevelRun;

// ---- one right object among look-alikes: the first press on it wins ----

struct PunCase {
    const char* name;
    int level;
    std::vector<const char*> decoys;
};

void PrintTo(const PunCase& c, std::ostream* os) {
    *os << c.name;
}

class PunTarget : public ::testing::TestWithParam<PunCase> {};

TEST_P(PunTarget, WrongOnesWiggleWithoutARestartAndTheTargetWinsAtOnce) {
    const PunCase& c = GetParam();
    LevelRun run(c.level);
    std::string scene = run.d.scene();
    for (const char* decoy : c.decoys) {
        run.d.frames(8);  // past the eyes' first tenth of a second
        run.tap(decoy);
        auto* anim = run.d.get<eng::Animator>(decoy);
        ASSERT_NE(anim, nullptr) << decoy;
        EXPECT_NE(anim->getInteger(ObjectEyes::kTag), 0) << decoy << " plays its wiggle";
        // The wiggle must be over within these frames; the next decoy is then tapped on a settled
        // screen with the level still in play.
        run.d.frames(40);
        EXPECT_EQ(anim->getInteger(ObjectEyes::kTag), 0) << decoy << " settles again";
        EXPECT_EQ(run.status(), ControlGames::GAMES_PLAY) << decoy;
        EXPECT_EQ(run.d.scene(), scene) << decoy << " restarts nothing";
        EXPECT_TRUE(run.d.engine().pendingScene().empty());
    }
    // Drops the sounds of the wrong taps, so that the list below holds just those of the winning
    // one.
    run.newSounds();
    run.tap("btnProcess0");
    EXPECT_TRUE(run.won());
    EXPECT_EQ(run.newSounds(), (std::vector<std::string>{"number", "pass"}));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PunTarget,
    ::testing::Values(PunCase{"NewYorkIsTheApple", 26, {"banana", "orange", "grapes", "pear"}},
                      PunCase{"BatmanHoldsABat", 27, {"umbrella", "guitar", "flower"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- candies: some in view, more under the napkin ----

int candiesOnScreen(Driver& d) {
    int n = 0;
    for (auto* o : d.engine().objects())
        if (o->alive() && o->name().rfind("candy", 0) == 0) ++n;
    return n;
}

TEST(Candies, TheCodeIsTheCountOfEveryCandyUnderTheNapkinTooWithLeadingZeros) {
    LevelRun run(43);
    auto& lock = run.puzzle<GamesAnswer>("padlock");
    int code = 0;
    // Digits 0, 1, 2 give 0, then 1, then 12: a leading zero leaves no trace in the number, so the
    // first digit is checked apart.
    for (int digit : lock.arrAnswer) code = code * 10 + digit;
    EXPECT_EQ(code, candiesOnScreen(run.d));
    EXPECT_EQ(lock.arrAnswer[0], 0);
    run.tap("napkin");
    EXPECT_EQ(run.d.find("napkin"), nullptr) << "a touch takes the napkin away";
    EXPECT_EQ(run.newSounds(), std::vector<std::string>{"obj_destroy"});
    EXPECT_EQ(candiesOnScreen(run.d), code) << "the candies stay";
}

}  // namespace
