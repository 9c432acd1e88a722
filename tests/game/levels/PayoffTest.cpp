#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/WinMotion.h"
#include "game/screens/GameHeader.h"
#include "support/DocShots.h"
#include "support/LevelRun.h"
#include "tests/playthrough/Playthrough.h"

namespace {

using playthrough::Playthrough;

std::map<std::string, int32_t> stored(eng::Prefs& prefs) {
    std::map<std::string, int32_t> all;
    for (const std::string& key : prefs.keys()) all[key] = prefs.getInt(key, 0);
    return all;
}

std::vector<WinMotion*> motionsOf(Driver& d) {
    std::vector<WinMotion*> all;
    if (eng::GameObject* payoff = d.find("payoff")) all = payoff->getAll<WinMotion>();
    return all;
}

// Where the motions play: every object a motion of the screen names.
std::vector<eng::GameObject*> targetsOf(const std::vector<WinMotion*>& motions) {
    std::vector<eng::GameObject*> all;
    for (WinMotion* m : motions)
        if (eng::GameObject* t = m->target.get(); t && t->alive()) all.push_back(t);
    return all;
}

class Payoff : public ::testing::TestWithParam<int> {};

// The solved puzzle shows it is solved, starting on the win and done before the end panel, and
// nothing in it stores or answers a touch: fingers on everything it moves change nothing.
TEST_P(Payoff, PlaysOnTheWinEndsBeforeTheEndPanelAndTakesNoTouch) {
    int level = GetParam();
    LevelRun run(level);
    std::vector<WinMotion*> motions = motionsOf(run.d);
    ASSERT_FALSE(motions.empty()) << "level " << level << " has no payoff";
    run.d.seconds(0.5);
    for (WinMotion* m : motions) EXPECT_FALSE(m->started()) << m->motion << " before the win";
    // A pulse comes back to the size it started from; nothing else on the screen scales them.
    std::map<eng::GameObject*, eng::Vec3> pulsed;
    for (WinMotion* m : motions)
        if (m->motion == "scale" && m->back && m->target.get())
            pulsed[m->target.get()] = m->target->scale();

    Playthrough p(run.d.engine(), run.d.input());
    ASSERT_TRUE(Playthrough::isPlayable(level, p.assetsDir()));
    ASSERT_TRUE(p.playSolution(level)) << p.error;
    ASSERT_TRUE(run.won());
    std::map<std::string, int32_t> atWin = stored(run.d.prefs());

    std::vector<eng::GameObject*> targets = targetsOf(motions);
    for (eng::GameObject* t : targets)
        if (t->alive() && run.d.shown(t->name())) run.tap(t->name());
    // Every motion on the screen, those of the effects the payoff made included; one whose
    // target was taken away before the win (the napkin of level 43) ends at once.
    auto done = [&] {
        for (eng::GameObject* o : run.d.engine().objects())
            for (WinMotion* m : o->getAll<WinMotion>())
                if (o->alive() && !m->finished()) return false;
        return true;
    };
    bool shot = false;
    for (int f = 0; f < 300 && !run.d.shown("buttonNext"); ++f) {
        if (!shot && done())
            shootForDocs(run.d, ControlData::sceneOfLevel(level) + "_payoff"), shot = true;
        run.d.frames(1);
    }
    ASSERT_NE(run.d.shown("buttonNext"), nullptr);
    EXPECT_TRUE(done()) << "the end panel came before the payoff ended";
    EXPECT_EQ(run.status(), ControlGames::GAMES_WIN);
    EXPECT_EQ(stored(run.d.prefs()), atWin);
    for (auto [o, scale] : pulsed) {
        EXPECT_NEAR(o->scale().x, scale.x, 1e-4) << o->name();
        EXPECT_NEAR(o->scale().y, scale.y, 1e-4) << o->name();
    }
    static_assert(WinMotion::kLongest < GameHeader::TIME_SHOW_WIN);
}

std::vector<int> playableLevels() {
    return Playthrough::playable(QZ_SOURCE_ASSETS);
}

INSTANTIATE_TEST_SUITE_P(Levels, Payoff, ::testing::ValuesIn(playableLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace

namespace {

// The napkin of level 43 goes at the touch, as removable objects do (its count of candies
// shows at once), and a look-alike is seen sliding off the plate, gone before a second.
TEST(RemovedPiece, ATouchedNapkinIsGoneAtOnceAndIsSeenSlidingOff) {
    LevelRun run(43);
    run.d.seconds(0.3);
    eng::Vec3 was = run.object("napkin").worldPosition();
    run.newSounds();
    run.tap("napkin");
    EXPECT_EQ(run.d.find("napkin"), nullptr);
    EXPECT_EQ(run.newSounds(), std::vector<std::string>{"obj_destroy"});
    eng::GameObject* leaving = run.d.find("NapkinLeave");
    ASSERT_NE(leaving, nullptr);
    run.d.seconds(0.3);
    EXPECT_LT(leaving->worldPosition().y, was.y - 1);
    shootForDocs(run.d, "GamesScene50_napkin_leaving");
    run.d.seconds(0.4);
    EXPECT_EQ(run.d.find("NapkinLeave"), nullptr);
    EXPECT_FALSE(run.won());
}

}  // namespace
