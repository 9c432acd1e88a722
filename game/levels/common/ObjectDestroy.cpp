/*
 * The height check of each frame and a touch during play both end in vanish, which plays the sound
 * and destroys the object.
 */
#include "game/levels/common/ObjectDestroy.h"

#include "engine/runtime/Engine.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"

void ObjectDestroy::describe(eng::ClassBuilder<ObjectDestroy>& c) {
    c.validate(
        [](ObjectDestroy& d, eng::LoadContext& ctx) { refuseWithoutTouchArea(d.object(), ctx); });
}

void ObjectDestroy::onFrame(float) {
    // An object at exactly -10 stays.
    if (object().worldPosition().y < kFloor) vanish();
}

void ObjectDestroy::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus == ControlGames::GAMES_PLAY) vanish();
}

void ObjectDestroy::vanish() {
    // An object that is no longer alive gets no second sound or destroy call.
    if (!object().alive()) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundObjDestroy();
    engine().destroy(&object());
}
