// A script looks at the board before it presses: an if-shows block runs only while its object
// shows the sprite, and what follows its end runs either way.
#include <gtest/gtest.h>

#include "engine/automation/ScriptRunner.h"
#include "support/LampBoard.h"

namespace {

TEST(ScriptedBoard, AnIfShowsBlockRunsOnlyWhileItsLampShowsLit) {
    LevelRun run(35);  // lamps 3 and 9 lit
    std::string error;
    auto script = eng::ScriptRunner::parse(
        "if-shows btnButton5 Lv1/42_1\n"  // out: skipped
        "tap-object btnButton15\n"
        "end\n"
        "if-shows btnButton3 Lv1/42_1\n"  // lit: run
        "tap-object btnButton0\n"
        "end\n"
        "tap-object btnButton10\n",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->playThrough(run.d.engine(), 1.0f / 60)) << script->failure();
    Board start = Board((1u << 3) | (1u << 9));
    EXPECT_EQ(readBoard(run, 42), Board(start ^ plusOf(0) ^ plusOf(10)));
}

}  // namespace
