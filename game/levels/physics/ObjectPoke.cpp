/*
 * Passes a touch on to the hand's changeTouch, looking the hand up by tag each time, so no
 * reference to it is kept.
 */
#include "game/levels/physics/ObjectPoke.h"

#include "engine/runtime/Engine.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlConstant.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/physics/ObjectHand.h"

void ObjectPoke::describe(eng::ClassBuilder<ObjectPoke>& c) {
    c.validate(
        [](ObjectPoke& p, eng::LoadContext& ctx) { refuseWithoutTouchArea(p.object(), ctx); });
}

void ObjectPoke::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    // The click comes before the lookup, so it is heard even when the hand ignores the poke.
    if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    if (eng::GameObject* hand = engine().findWithTag(ControlConstant::mHand))
        if (auto* h = hand->get<ObjectHand>()) h->changeTouch();
}
