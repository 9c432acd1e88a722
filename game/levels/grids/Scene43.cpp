/*
 * Keeps changing the board apart from drawing it. The scramble and a press both go through
 * mLoadToPoint, which flips a cross of cells, and loadAllData then draws the result. The win test
 * sits in btnButton, so scrambling cannot win the level.
 */
#include "game/levels/grids/Scene43.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlObject.h"

void Scene43::describe(eng::ClassBuilder<Scene43>& c) {
    describeGrid(c);
}

void Scene43::onStart() {
    // Four presses can cancel out (two equal pairs); a board that starts solved reads as broken.
    eng::Random& random = engine().random();
    do {
        // Each try relights the board, so the presses of a rejected scramble do not pile up.
        setAll(true);
        for (int n = 0; n < kScramblePresses; ++n) {
            int x = random.range(0, kSide);
            int y = random.range(0, kSide);
            eng::log(" Point " + std::to_string(x) + std::to_string(y));
            mLoadToPoint(x, y);
        }
    } while (isAllOn());
    loadAllData();
}

void Scene43::btnButton(int inB) {
    if (!acceptsPress(inB)) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    eng::Vec2 p = convertToPoint(inB);
    mLoadToPoint(int(p.x), int(p.y));
    loadAllData();
    if (isAllOn()) ControlObject::bornEffectWins();
}

void Scene43::changeImagePos(eng::Vec2 mP) {
    toggle(mP);
}

void Scene43::mLoadToPoint(int inX, int inY) {
    if (!isInMatrix({float(inX), float(inY)})) return;
    for (int i = 0; i < kSide; ++i) {
        changeImagePos({float(inX), float(i)});
        // With (1, 2) pressed, i = 1 reaches it through this line and i = 2 through the one above;
        // the third flip below leaves it changed once.
        changeImagePos({float(i), float(inY)});
    }
    // The loop flipped the pressed cell twice.
    changeImagePos({float(inX), float(inY)});
}

void Scene43::loadData(int i, int j) {
    showCell(i, j);
}

void Scene43::loadAllData() {
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y) loadData(x, y);
}
