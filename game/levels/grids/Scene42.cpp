/*
 * Flips the pressed cell and the cells beside it, drawing each as it changes, then tests for a
 * win. onStart has to fill the offset table first, because btnButton finds the neighbours through
 * it.
 */
#include "game/levels/grids/Scene42.h"

#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlObject.h"

void Scene42::describe(eng::ClassBuilder<Scene42>& c) {
    describeGrid(c);
}

void Scene42::onStart() {
    arrNeibor = {eng::Vec2{0, 0}, eng::Vec2{1, 0}, eng::Vec2{-1, 0}, eng::Vec2{0, 1},
                 eng::Vec2{0, -1}};
    setAll(false);
    arrStatus[3][0] = true;
    arrStatus[1][2] = true;
}

void Scene42::btnButton(int inB) {
    if (!acceptsPress(inB)) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    eng::Vec2 p = convertToPoint(inB);
    for (eng::Vec2 offset : arrNeibor) {
        eng::Vec2 q = p + offset;
        // A press at (0, 0) drops the offsets (-1, 0) and (0, -1), so three cells change.
        if (isInMatrix(q)) changeImagePos(q);
    }
    if (isAllOn()) ControlObject::bornEffectWins();
}

void Scene42::changeImagePos(eng::Vec2 mP) {
    if (!isInMatrix(mP)) return;
    toggle(mP);
    showCell(int(mP.x), int(mP.y));
}
