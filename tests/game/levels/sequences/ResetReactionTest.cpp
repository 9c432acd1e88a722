/*
 * Checks that a wrong entry makes the images it resets shake, and that the shake ends by itself.
 * Each case opens its level, enters something wrong through taps and hands back the images that
 * were reset; the shared test then looks for the ResetShake component on them, lets its time run
 * out and looks again. A last test makes a right press and expects no shake, so the reaction
 * belongs to mistakes alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/levels/common/ResetShake.h"
#include "game/levels/sequences/GS17.h"
#include "game/levels/sequences/GS44.h"
#include "game/levels/sequences/Object31.h"
#include "game/levels/sequences/Object35.h"
#include "game/levels/sequences/Object40.h"
#include "game/levels/sequences/Scene52.h"
#include "support/LevelRun.h"

namespace {

using Images = std::vector<eng::Ref<eng::Image>>;

// Judges by the component being present, not by movement, so the shake counts as over only once
// the component is gone from the object.
bool shaking(const eng::GameObject& o) {
    return o.get<ResetShake>() != nullptr;
}

std::string button(const char* prefix, int id) {
    return prefix + std::to_string(id);
}

// A first press that is not the first of the answer.
int wrongFirst(const std::vector<int>& answer, int lastId) {
    // lastId is included. An answer starting with 0 gives 1 and one starting with anything else
    // gives 0, so a result is certain once lastId is at least 1. The answer must not be empty.
    for (int id = 0; id <= lastId; ++id)
        if (id != answer[0]) return id;
    return -1;
}

// Each level is sent a wrong entry; what it resets shakes for a moment.
struct Case {
    int level;
    const char* name;
    // Makes the wrong entry and gives what was reset.
    std::function<Images(LevelRun&)> wrongEntry;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    {10, "Level10TheGarland",
     [](LevelRun& run) {
         auto& p = run.puzzle<GS17>("nightWindow");
         // Here arrAnswer is indexed by button and holds that button's place in the order, unlike
         // the levels below where it lists ids press by press. A button whose value is not 0 is
         // therefore wrong as a first press.
         for (int i = 0; i < int(p.arrAnswer.size()); ++i)
             if (p.arrAnswer[size_t(i)] != 0) {
                 run.tap(button("btnButton", i));
                 break;
             }
         return p.arrButton;
     }},
    {23, "Level23ThePaperCorners",
     [](LevelRun& run) {
         run.tap("btnGames1");
         return Images{run.d.get<eng::Image>("paper")};
     }},
    {24, "Level24TheCompass",
     [](LevelRun& run) {
         run.tap("btnButton1");
         return run.puzzle<Object31>("Object31").arrButton;
     }},
    {28, "Level28ThePressColours",
     [](LevelRun& run) {
         auto& p = run.puzzle<Object35>("Object35");
         run.tap(button("btnButton", p.arrAnswer[0]));
         // The first press was right, so the mistake has to differ from the second colour. Passing
         // that colour alone as a one-element answer makes wrongFirst compare with it: a second
         // colour of 0 gives 1.
         run.tap(button("btnButton", wrongFirst({p.arrAnswer[1]}, 4)));
         return p.arrImg;
     }},
    {33, "Level33TheSymbolRow",
     [](LevelRun& run) {
         auto& p = run.puzzle<Object40>("Object40");
         // Takes the first id that is both wrong and shown on the screen.
         for (int id = 0; id <= 5; ++id)
             if (id != p.arrAnswer[0] && run.d.shown(button("btnButton", id))) {
                 run.tap(button("btnButton", id));
                 break;
             }
         return p.arImg;
     }},
    {37, "Level37ThePaintCode",
     [](LevelRun& run) {
         auto& p = run.puzzle<GS44>("GS44");
         int wrong = wrongFirst(p.arrAnswer, 5);
         // This level judges the entry only when three ids are in, so one wrong press would reset
         // nothing. The first id is wrong already, so the full entry cannot match.
         for (int i = 0; i < 3; ++i) run.tap(button("btnButton", wrong));
         return p.arrImagePass;
     }},
    {45, "Level45TheProductRow",
     [](LevelRun& run) {
         auto& p = run.puzzle<Scene52>("Scene52");
         int wrong = wrongFirst(p.arrAnswer, 9);
         // The same with eight ids, the length of this level's entry.
         for (int i = 0; i < 8; ++i) run.tap(button("btnInButton", wrong));
         return p.arrImg;
     }},
};

class ResetReaction : public ::testing::TestWithParam<Case> {};

TEST_P(ResetReaction, AWrongEntryShakesWhatItResetsAndTheReactionEnds) {
    LevelRun run(GetParam().level);
    Images reset = GetParam().wrongEntry(run);
    // With an empty list the loops below would pass without checking anything.
    ASSERT_FALSE(reset.empty());
    for (eng::Image* img : reset) {
        ASSERT_NE(img, nullptr);
        EXPECT_TRUE(shaking(img->object())) << img->object().name() << " does not react";
    }
    EXPECT_FALSE(run.won());
    run.d.seconds(ResetShake::kSeconds + 0.1);
    for (eng::Image* img : reset) EXPECT_FALSE(shaking(img->object())) << img->object().name();
}

INSTANTIATE_TEST_SUITE_P(Levels, ResetReaction, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResetReaction, ARightPressDoesNotReact) {
    LevelRun run(10);
    auto& p = run.puzzle<GS17>("nightWindow");
    for (int i = 0; i < int(p.arrAnswer.size()); ++i)
        if (p.arrAnswer[size_t(i)] == 0) run.tap(button("btnButton", i));
    // Exactly one lit button proves that the press landed and was right; without it, a tap that
    // missed would also pass as not shaking.
    int lit = 0;
    for (eng::Image* img : p.arrButton) {
        lit += img->sprite && img->sprite->path == "Lv1/17_1";
        EXPECT_FALSE(shaking(img->object()));
    }
    EXPECT_EQ(lit, 1);
}

}  // namespace
