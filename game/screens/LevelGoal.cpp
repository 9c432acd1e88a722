#include "game/screens/LevelGoal.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlData.h"
#include "game/screens/GoalLines.h"

void LevelGoal::describe(eng::ClassBuilder<LevelGoal>& c) {
    c.field("mTextGoal", &LevelGoal::mTextGoal)
        .required()
        .field("mPanelWin", &LevelGoal::mPanelWin)
        .required()
        .field("mGoalPill", &LevelGoal::mGoalPill)
        .required();
}

void LevelGoal::onStart() {
    GoalLines::Table table = GoalLines::read(GoalLines::file(engine().resources().assetsDir()));
    auto line = table.lines.find(ControlData::mLevel);
    if (line == table.lines.end()) {
        for (auto& p : table.problems) eng::log(p);
        object().setActive(false);
        return;
    }
    mTextGoal->setText(line->second);
    fitPill();
}

void LevelGoal::fitPill() {
    float scale = engine().view().canvasScale();
    float ink =
        engine().renderer().measureText(mTextGoal->text, mTextGoal->style(scale), 1e6f).x / scale;
    eng::GameObject& pill = mGoalPill->object();
    float whole = pill.size().x, ends = mGoalPill->fillEnds;
    float shown = std::clamp(ink + 2 * PADDING, 2 * ends, whole);
    mGoalPill->fill = (shown - 2 * ends) / (whole - 2 * ends);
    pill.setPosition({(whole - shown) / 2, 0, 0});
    object().setSize({shown, pill.size().y});
}

void LevelGoal::onFrame(float) {
    if (mPanelWin->activeSelf()) object().setActive(false);
}
