/*
 * Fills in the end-of-level panel and decides where its buttons lead. Next first counts towards
 * the rating screen, then either leaves through sendNextLevel when no level remains, or asks for
 * an ad, covers the panel and opens the current level after a short wait.
 */
#include "game/screens/SceneEnd.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Label.h"
#include "game/core/ControlData.h"
#include "game/services/OptionalManagers.h"

void SceneEnd::describe(eng::ClassBuilder<SceneEnd>& c) {
    c.field("mPanelDelay", &SceneEnd::mPanelDelay)
        .field("mTextWonLevel", &SceneEnd::mTextWonLevel)
        .field("mTextTitle", &SceneEnd::mTextTitle)
        .handler("buttonNext", &SceneEnd::buttonNext)
        .handler("buttonHome", &SceneEnd::buttonHome)
        .usesScene("SceneRate")
        .usesScene("MapsLevel")
        .validate([](SceneEnd& s, eng::LoadContext& ctx) {
            // Only this part is required: btnNextLevel uses it without a null test, while both
            // labels are tested in onStart.
            if (!s.mPanelDelay) {
                eng::LoadContext::At at(ctx, "mPanelDelay");
                ctx.error("the end-of-level panel needs the delay panel");
            }
        });
}

void SceneEnd::onStart() {
    // The panel first shows after the win, which has already moved the current level on.
    if (mTextWonLevel) mTextWonLevel->setText("Level " + std::to_string(ControlData::mLevel - 1));
    // Until every level is won, the title keeps the text it was loaded with.
    if (mTextTitle && ControlData::allLevelsWon()) mTextTitle->setText(TEXT_ALL_SOLVED);
}

void SceneEnd::buttonNext() {
    if (ControlData::GetRate() == 0) {
        // Presses count only while no answer is stored: the first four go on, the fifth opens the
        // rating screen and returns before any ad is requested.
        ControlData::inRate += 1;
        if (ControlData::inRate % RATE_EVERY == 0) {
            engine().openScene("SceneRate");
            return;
        }
    }
    btnNextLevel();
}

void SceneEnd::btnNextLevel() {
    engine().setTimeScale(1);
    // Nothing lies beyond the last level: the player goes to the map, without an ad.
    if (ControlData::isPastLastLevel()) {
        ControlData::sendNextLevel();
        return;
    }
    OptionalManagers::showFullAds();
    mPanelDelay->setActive(true);
    sendLevel();
}

void SceneEnd::sendLevel() {
    startRoutine(
        [] {
            // The level is read when the routine runs, not when it is queued, so mLevel must stay
            // unchanged during the wait.
            ControlData::sendLevel();
            return -1.0f;
        },
        TIME_EXIT);
}

void SceneEnd::buttonHome() {
    engine().openScene("MapsLevel");
}
