#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/levels/sequences/Object31.h"
#include "support/LevelRun.h"

namespace {

std::string shownLetter(LevelRun& run, int box) {
    eng::GameObject* o = run.d.shown("paperLetter" + std::to_string(box));
    if (!o) return "";
    auto* label = o->get<eng::Label>();
    return label ? label->text : "?";
}

std::string letterOn(LevelRun& run, int button) {
    return run.d.get<eng::Label>("btnButton" + std::to_string(button) + "Letter")->text;
}

// The newspaper's boxes keep the answer until it is pressed, then spell it in the order of
// the presses, so a partial run or a wrong press gives nothing away.
TEST(CompassPaper, TheBoxesSpellThePressedAnswerOnlyOnTheWin) {
    LevelRun run(24);
    auto& p = run.puzzle<Object31>("Object31");
    for (int box = 0; box < Object31::kButtons; ++box)
        ASSERT_EQ(shownLetter(run, box), "") << "box " << box << " at the start";

    run.tap("btnButton0");
    run.tap("btnButton1");
    run.tap("btnButton3");  // wrong: starts again
    for (int box = 0; box < Object31::kButtons; ++box)
        EXPECT_EQ(shownLetter(run, box), "") << "box " << box << " after a wrong press";

    for (int id = 0; id < Object31::kButtons; ++id) {
        EXPECT_FALSE(run.won());
        EXPECT_EQ(shownLetter(run, Object31::kButtons - 1), "") << "before press " << id;
        run.tap(p.arrButton[size_t(id)]->object().name());
    }
    ASSERT_TRUE(run.won());
    for (int box = 0; box < Object31::kButtons; ++box)
        EXPECT_EQ(shownLetter(run, box), letterOn(run, box)) << "box " << box;
}

}  // namespace
