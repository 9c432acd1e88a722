/*
 * Takes an object away through vanish, the one exit that a touch during play and a fall below
 * kFloor share; only the touch lets mLeave appear.
 */
#include "game/levels/common/ObjectDestroy.h"

#include "engine/runtime/Engine.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"

void ObjectDestroy::describe(eng::ClassBuilder<ObjectDestroy>& c) {
    c.field("mLeave", &ObjectDestroy::mLeave).validate([](ObjectDestroy& d, eng::LoadContext& ctx) {
        refuseWithoutTouchArea(d.object(), ctx);
    });
}

void ObjectDestroy::onFrame(float) {
    if (object().worldPosition().y < kFloor) vanish(false);
}

void ObjectDestroy::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus == ControlGames::GAMES_PLAY) vanish(true);
}

void ObjectDestroy::vanish(bool touched) {
    // An object already destroyed must not sound or leave an mLeave again.
    if (!object().alive()) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundObjDestroy();
    if (touched && mLeave)
        if (eng::GameObject* leaving = engine().spawn(*mLeave, object().worldPosition())) {
            // spawn is given a position only, so size and turn are copied over, in world terms
            // because the object may sit under a scaled or turned parent.
            eng::Vec2 s = object().worldMatrix().scale();
            leaving->setScale({s.x, s.y, 1});
            leaving->setWorldRotation(object().worldRotation());
        }
    engine().destroy(&object());
}
