/*
 * Shows the goal of the level on screen and shrinks its pill to the text. At start it finds the
 * level from the open scene's name, looks up the line, then sets the text before measuring it.
 * Without a line the whole object is switched off; otherwise each frame watches for the win panel.
 */
#include "game/screens/LevelGoal.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/screens/GoalLines.h"

void LevelGoal::describe(eng::ClassBuilder<LevelGoal>& c) {
    c.field("mTextGoal", &LevelGoal::mTextGoal)
        .required()
        .field("mPanelWin", &LevelGoal::mPanelWin)
        .required()
        .field("mGoalPill", &LevelGoal::mGoalPill)
        .required();
}

namespace {

// The current level, unless the open screen is another level's (a screen opened straight, for
// a look or a screenshot): the line then still belongs to the puzzle on the screen.
int32_t levelOnScreen(const std::string& screen) {
    // The current level is tried first, so it wins should several levels share a screen. A scene
    // that belongs to no level falls back to it too.
    if (ControlData::sceneOfLevel(ControlData::mLevel) == screen) return ControlData::mLevel;
    for (int32_t level = 1; level <= ControlGames::LEVEL_MAX; ++level)
        if (ControlData::sceneOfLevel(level) == screen) return level;
    return ControlData::mLevel;
}

}  // namespace

void LevelGoal::onStart() {
    GoalLines::Table table = GoalLines::read(GoalLines::file(engine().resources().assetsDir()));
    auto line = table.lines.find(levelOnScreen(engine().sceneName()));
    if (line == table.lines.end()) {
        // The table's problems are logged only here, when this level's line is absent; faults in
        // other levels stay quiet.
        for (auto& p : table.problems) eng::log(p);
        object().setActive(false);
        return;
    }
    mTextGoal->setText(line->second);
    fitPill();
}

void LevelGoal::fitPill() {
    float scale = engine().view().canvasScale();
    // Text is measured at screen scale, then divided back into canvas pixels, the unit of PADDING
    // and the pill's size.
    float ink =
        engine().renderer().measureText(mTextGoal->text, mTextGoal->style(scale), 1e6f).x / scale;
    eng::GameObject& pill = mGoalPill->object();
    float whole = pill.size().x, ends = mGoalPill->fillEnds;
    // With whole 1000, ends 50 and ink 340, shown is 400, fill is 300 / 900 and the pill moves
    // right by 300. The pill must be wider than its two ends, or the clamp bounds cross or the
    // division is by zero.
    float shown = std::clamp(ink + 2 * PADDING, 2 * ends, whole);
    mGoalPill->fill = (shown - 2 * ends) / (whole - 2 * ends);
    pill.setPosition({(whole - shown) / 2, 0, 0});
    object().setSize({shown, pill.size().y});
}

void LevelGoal::onFrame(float) {
    if (mPanelWin->activeSelf()) object().setActive(false);
}
