/*
 * Spreads the start-up reads over single frames, with mInLoad as both the step counter and the
 * measure of the progress bar. Steps 0 to 3 each read one item, later steps only move the bar, and
 * step 20 opens the map.
 */
#include "game/screens/LoadScene.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/ControlData.h"

namespace {
constexpr const char* kMap = "MapsLevel";
}

void LoadScene::describe(eng::ClassBuilder<LoadScene>& c) {
    c.field("mImgProgress", &LoadScene::mImgProgress).usesScene(kMap);
}

void LoadScene::onStart() {
    mInLoad = 0;
    showProgress();
}

void LoadScene::onFrame(float) {
    switch (mInLoad) {
        case 0:
            ControlData::loadLevelMax();
            break;
        case 1:
            ControlData::loadAudio();
            break;
        case 2:
            ControlData::getHintAmount();
            break;
        case 3:
            ControlData::getSkipAmount();
            break;
        case LOAD_FRAMES - 1:
            engine().openScene(kMap);
            break;
        default:
            break;
    }
    // Counting before drawing lets the frame that opens the map show a full bar: 20 becomes 21,
    // and 21 / 21 = 1. The min in showProgress() holds it there if more frames follow.
    ++mInLoad;
    showProgress();
}

void LoadScene::showProgress() {
    if (mImgProgress) mImgProgress->fill = std::min(1.0f, float(mInLoad) / float(LOAD_FRAMES));
}
