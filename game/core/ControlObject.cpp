/*
 * Plays the shared touch, win, lose and wrong-move effects, spawning prefabs that mLoadBegin must
 * fetch first; until then sounds, statuses and progress still work but nothing is spawned. The
 * engine comes from ControlData, which also records the progress a win brings.
 */
#include "game/core/ControlObject.h"

#include "engine/runtime/Engine.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlConstant.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/PlayerCharacter.h"

const eng::Prefab* ControlObject::mTouch = nullptr;
const eng::Prefab* ControlObject::mTouchUi = nullptr;
const eng::Prefab* ControlObject::mLose = nullptr;
const eng::Prefab* ControlObject::mWin = nullptr;

void ControlObject::reset() {
    mTouch = mTouchUi = mLose = mWin = nullptr;
}

void ControlObject::mLoadBegin() {
    eng::Engine* e = ControlData::engine();
    if (!e) return;
    // Only empty slots are looked up, so repeat calls keep the pointers they have; reset empties
    // them so that the next run fetches its own.
    if (!mTouch) mTouch = e->resources().prefab("Prefabs/StarExplosion");
    if (!mTouchUi) mTouchUi = e->resources().prefab("Prefabs/StarExplosionUi");
    if (!mLose) mLose = e->resources().prefab("Prefabs/GameLose");
    if (!mWin) mWin = e->resources().prefab("Prefabs/GameWins");
}

void ControlObject::bornEffectTouch(eng::Vec3 mTouchPos) {
    eng::Engine* e = ControlData::engine();
    if (e && mTouch) e->spawn(*mTouch, mTouchPos);
}

void ControlObject::bornEffectPress(const eng::Touch& touch) {
    eng::Engine* e = ControlData::engine();
    if (!e) return;
    eng::GameObject* control = e->touchTarget();
    // A press on a Ui object puts the burst on that object at canvas coordinates; any other press,
    // or a missing Ui prefab, falls back to the world effect.
    if (!control || control->space() != eng::Space::Ui || !mTouchUi) {
        bornEffectTouch(touch.world);
        return;
    }
    if (eng::GameObject* burst = e->spawn(*mTouchUi, control))
        burst->setWorldPosition({touch.canvas.x, touch.canvas.y, 0});
}

namespace {
PlayerCharacter* levelCharacter(eng::Engine* e) {
    eng::GameObject* p = e ? e->findWithTag(ControlConstant::mPlayer) : nullptr;
    return p ? p->get<PlayerCharacter>() : nullptr;
}
}  // namespace

void ControlObject::bornEffectWins() {
    if (auto* a = ControlAudio::_instance) a->mSoundPass();
    ControlGames::inStatus = ControlGames::GAMES_WIN;
    eng::Engine* e = ControlData::engine();
    if (e) {
        if (PlayerCharacter* pc = levelCharacter(e)) pc->setWinForGames();
        if (mWin) e->spawn(*mWin, eng::Vec3{0, 0, 0});
    }
    // Comes last because it moves mLevel on; everything above runs while mLevel is still the level
    // just won.
    ControlData::sendGameWins();
}

void ControlObject::bornEffectLose() {
    ControlGames::inStatus = ControlGames::GAMES_LOSE;
    if (auto* a = ControlAudio::_instance) a->mSoundWrong();
    eng::Engine* e = ControlData::engine();
    if (e && mLose) e->spawn(*mLose, eng::Vec3{0, 0, 0});
}

void ControlObject::bornEffectWrong() {
    // Once the level is won or lost, a late wrong move must not change the character.
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (PlayerCharacter* pc = levelCharacter(ControlData::engine())) pc->setWrongForGames();
}
