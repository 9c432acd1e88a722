/*
 * Makes a wrong try in seven kinds of level and checks that the thing tried shows it at once, that
 * the character, where there is one, takes the oops pose, and that the level is not won. Each case
 * pairs a function that acts and names the object to watch with one that checks the puzzle after
 * the shake has settled. Further tests time the oops pose, keep the win pose after a win, see a
 * wiggle end upright, and make sure a poke that knocks a bottle does not count as wrong.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlConstant.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/ObjectPlayer.h"
#include "game/levels/common/ResetShake.h"
#include "game/levels/common/WrongTry.h"
#include "game/levels/drag/Object32.h"
#include "game/levels/letters/GS45.h"
#include "game/levels/letters/Scene51.h"
#include "game/levels/physics/ObjectHand.h"
#include "game/levels/sequences/GS17.h"
#include "support/DocShots.h"
#include "support/LevelRun.h"
#include "support/WorldFinger.h"
#include "tests/playthrough/Playthrough.h"

namespace {

// The frames a reaction may take to show: a tenth of a second.
constexpr int kWithinATenth = 6;

// Null both when no object has the player tag and when the tagged object has no ObjectPlayer. The
// parameterised test uses this to expect the oops pose only in levels with a character.
ObjectPlayer* character(Driver& d) {
    eng::GameObject* p = d.engine().findWithTag(ControlConstant::mPlayer);
    return p ? p->get<ObjectPlayer>() : nullptr;
}

// Gives -1 when the character or its animator is absent, a value that the check for an idle pose
// of 0 or 1 rejects.
int pose(Driver& d) {
    ObjectPlayer* p = character(d);
    auto* ani = p ? p->object().get<eng::Animator>() : nullptr;
    return ani ? ani->getInteger("a") : -1;
}

// What was tried shows it: the shake, or the wiggle its own animation plays.
bool reacting(const eng::GameObject& o) {
    // The shake is a component on the object, so finding it is enough. Without it, a nonzero mTag
    // on the animator counts as the wiggle.
    if (o.get<ResetShake>()) return true;
    auto* ani = o.get<eng::Animator>();
    return ani && ani->getInteger("mTag") != 0;
}

// Tile values count from A as 0, so 1, 20, 0, 2 reads "BUAC".
std::string letters(LevelRun& run) {
    std::string word;
    for (int v : run.puzzle<GS45>("GS45").arrValue) word += char('A' + v);
    return word;
}

// One wrong try for each kind of puzzle that judges one.
struct Case {
    // Also becomes the test's name, so it may hold only letters, digits and underscores and must
    // differ from the other cases.
    const char* name;
    int level;
    // Makes the wrong try and gives the object that must react.
    std::function<std::string(LevelRun&)> wrongTry;
    // The puzzle's state afterwards, as its rules leave it.
    std::function<void(LevelRun&)> stateAfter;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    {"AWrongPressResetsTheGarland", 10,
     [](LevelRun& run) {
         auto& p = run.puzzle<GS17>("nightWindow");
         // Takes the first button whose entry is not 0 as the wrong first press. If the entries
         // began 0, 3, button 0 would be skipped and button 1 tapped.
         for (int i = 0; i < int(p.arrAnswer.size()); ++i)
             if (p.arrAnswer[size_t(i)] != 0) {
                 run.tap("btnButton" + std::to_string(i));
                 // The whole garland resets, so btnButton0 is watched whichever button was
                 // pressed.
                 return "btnButton0";
             }
         // An empty name means no wrong press was found, and the test stops on it.
         return "";
     },
     [](LevelRun& run) {
         for (int i = 0; i < 6; ++i)
             EXPECT_EQ(run.sprite("btnButton" + std::to_string(i)), "Lv1/17_0") << i;
     }},
    {"AWrongSwapKeepsTheTilesSwapped", 38,
     [](LevelRun& run) {
         // Swapping the first two tiles turns "UBAC" into "BUAC", which must still stand
         // afterwards.
         run.tap("btnGames0");
         run.tap("btnGames1");
         // The swap is judged only after this delay; without the wait, the short window for the
         // reaction would start too early.
         run.d.seconds(LetterTiles::kJudgeDelay);
         return "btnGames0";
     },
     [](LevelRun& run) { EXPECT_EQ(letters(run), "BUAC"); }},
    {"APokeAboveTheBottlesMisses", 3,
     [](LevelRun& run) {
         auto& hand = run.puzzle<ObjectHand>("hand");
         // Waits, for 600 frames at most, until the hand is within 0.1 of the top of its travel,
         // where a poke passes above the bottles.
         for (int f = 0; f < 600; ++f) {
             if (hand.state() == ObjectHand::RISING &&
                 hand.object().worldPosition().y > hand.yMax - 0.1f)
                 break;
             run.d.frames(1);
         }
         run.tap("btnPoke");
         // The miss shows when the poke ends, so the reaction is looked for from the moment the
         // hand starts back.
         for (int f = 0; f < 600 && hand.state() == ObjectHand::POKING; ++f) run.d.frames(1);
         EXPECT_EQ(hand.state(), ObjectHand::RETURNING);
         return "hand";
     },
     [](LevelRun& run) {
         for (const char* bottle : {"bottle0", "bottle1", "bottle2"})
             EXPECT_NEAR(run.at(bottle).y, 0.7f, 0.05f) << bottle << " was knocked";
     }},
    {"ADecoyFruitWiggles", 26, [](LevelRun& run) { return run.tap("banana"), "banana"; },
     [](LevelRun& run) {
         EXPECT_EQ(run.d.get<eng::Label>("arrText0")->text, "A") << "the answer is untouched";
     }},
    {"TheColdTapRunsNothing", 20, [](LevelRun& run) { return run.tap("coldTap"), "coldTap"; },
     [](LevelRun& run) {
         run.d.seconds(0.6);
         EXPECT_EQ(ControlGames::inButton, 0);
         EXPECT_FALSE(run.object("mWater").activeSelf());
     }},
    {"APullTooShortSpringsBack", 25,
     [](LevelRun& run) {
         WorldFinger finger(run.d);
         eng::Vec3 from = run.object("Object32").worldPosition();
         finger.down(from);
         // One unit right and one down is a pull of about 1.41, too short to count.
         finger.move(from + eng::Vec3{1, -1, 0});
         finger.up(from + eng::Vec3{1, -1, 0});
         return "Object32";
     },
     [](LevelRun& run) {
         eng::Vec3 hang = run.puzzle<Object32>("Object32").mPoint;
         EXPECT_FLOAT_EQ(run.object("Object32").worldPosition().x, hang.x);
         EXPECT_FLOAT_EQ(run.object("Object32").worldPosition().y, hang.y);
     }},
    {"TheLitDisplayShowsAWrongRow", 44,
     [](LevelRun& run) {
         run.tap("btnCanWin");
         run.tap("btnAnswer1");
         // The display is watched, not the button tapped last.
         return "imgAnswer";
     },
     [](LevelRun& run) { EXPECT_EQ(run.puzzle<Scene51>("Scene51").chosen(), 1); }},
};

class WrongTry : public ::testing::TestWithParam<Case> {};

TEST_P(WrongTry, ReactsWithinATenthAndTheCharacterSaysOops) {
    const Case& c = GetParam();
    LevelRun run(c.level);
    run.d.seconds(0.3);
    bool hasCharacter = character(run.d) != nullptr;
    std::string tried = c.wrongTry(run);
    ASSERT_FALSE(tried.empty());
    bool reacted = false;
    // Looks before running a frame, so a reaction raised during the try counts. There are up to
    // six looks, after 0 to 5 frames.
    for (int f = 0; f < kWithinATenth && !reacted; ++f) {
        reacted = reacting(run.object(tried));
        if (!reacted) run.d.frames(1);
    }
    EXPECT_TRUE(reacted) << tried << " shows nothing";
    run.d.frames(2);  // mid-shake
    shootForDocs(run.d, ControlData::sceneOfLevel(c.level) + "_wrong_try");
    if (hasCharacter) {
        EXPECT_EQ(pose(run.d), ObjectPlayer::kOopsPose);
    }
    run.d.seconds(ResetShake::kSeconds);  // the state is checked once the shake has settled
    EXPECT_FALSE(run.won());
    c.stateAfter(run);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WrongTry, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WrongTryCharacter, OopsForAboutASecondThenTheIdlePoseAgain) {
    LevelRun run(20);
    run.d.seconds(0.3);
    int idle = pose(run.d);
    ASSERT_TRUE(idle == 0 || idle == 1);
    run.tap("coldTap");
    // Together with the 0.3 below this brackets the pose: still held 0.8 seconds after the tap,
    // gone by 1.1.
    run.d.seconds(0.8);
    EXPECT_EQ(pose(run.d), ObjectPlayer::kOopsPose);
    run.d.seconds(0.3);
    EXPECT_EQ(pose(run.d), idle);
}

// The guard holds for any puzzle that judges late (a swap judged after the win's frame):
// the win pose stays.
TEST(WrongTryCharacter, NoOopsAfterTheWin) {
    LevelRun run(20);
    playthrough::Playthrough p(run.d.engine(), run.d.input());
    ASSERT_TRUE(playthrough::Playthrough::isPlayable(20, p.assetsDir()));
    ASSERT_TRUE(p.playSolution(20)) << p.error;
    ASSERT_TRUE(run.won());
    // Raised directly on a level already won: the object must get its shake while the character
    // keeps the win pose.
    raiseWrongTry(run.object("coldTap"), WrongLook::Shake);
    run.tap("coldTap");
    run.d.frames(2);
    EXPECT_EQ(pose(run.d), ObjectPlayer::kWinPose);
    EXPECT_NE(run.object("coldTap").get<ResetShake>(), nullptr) << "the shake is only a look";
}

// The line-up of level 27 wiggles at a wrong touch and then stands upright again.
TEST(WrongTryCharacter, TheWrongManStandsUprightAfterHisWiggle) {
    LevelRun run(27);
    run.d.seconds(0.3);
    float upright = run.object("umbrella").rotation();
    run.tap("umbrella");
    run.d.frames(3);
    EXPECT_NE(run.object("umbrella").rotation(), upright);
    run.d.seconds(0.7);
    EXPECT_FLOAT_EQ(run.object("umbrella").rotation(), upright);
}

}  // namespace

namespace {

// A poke that knocks a bottle off the shelf reaches the end of its reach before the bottle has
// fallen far enough to win: it is no miss.
TEST(WrongTryPoke, APokeThatKnocksABottleIsNoMiss) {
    LevelRun run(3);
    auto& hand = run.puzzle<ObjectHand>("hand");
    float bottle = run.object("bottle0").worldPosition().y;
    // Waits for the sinking hand to come down to the bottle; with the bottle at 0.7 it pokes below
    // 0.75.
    for (int f = 0; f < 600; ++f) {
        float y = hand.object().worldPosition().y;
        if (hand.state() == ObjectHand::SINKING && y < bottle + 0.05f) break;
        run.d.frames(1);
    }
    run.tap("btnPoke");
    for (int f = 0; f < 600 && hand.state() == ObjectHand::POKING; ++f) run.d.frames(1);
    ASSERT_EQ(hand.state(), ObjectHand::RETURNING);
    EXPECT_EQ(hand.object().get<ResetShake>(), nullptr);
    EXPECT_NE(pose(run.d), ObjectPlayer::kOopsPose);
    // The win comes only once the bottle has fallen, well after the hand has turned back.
    run.d.seconds(3);
    EXPECT_TRUE(run.won());
}

}  // namespace
