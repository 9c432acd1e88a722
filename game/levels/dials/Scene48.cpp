/*
 * Steps two clock hands and checks them for the winning position. Object48 raises isUpdate on a
 * touch, and onFrame answers it during play through step, which clears the flag, turns the hand
 * and returns the position to store. The stored positions, not the drawn angles, decide the win.
 */
#include "game/levels/dials/Scene48.h"

#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"

void Scene48::describe(eng::ClassBuilder<Scene48>& c) {
    c.field("mHour", &Scene48::mHour)
        .required()
        .field("mMinus", &Scene48::mMinus)
        .required()
        .validate([](Scene48& s, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "mHour");
            if (s.mHour && !s.mHour->get<Object48>())
                ctx.error("the hour hand carries no Object48");
            at.to("mMinus");
            if (s.mMinus && !s.mMinus->get<Object48>())
                ctx.error("the minute hand carries no Object48");
            // With one object for both, the hour branch would take each touch and the minute
            // position would stay at 0.
            if (s.mHour && s.mHour == s.mMinus)
                ctx.error("the minute hand is the hour hand's object");
        });
}

void Scene48::onStart() {
    inHousr = 0;
    inMinus = 0;
    mObj48_hours = mHour ? mHour->get<Object48>() : nullptr;
    mObj48_minus = mMinus ? mMinus->get<Object48>() : nullptr;
}

int Scene48::step(Object48& hand, int position) {
    if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    hand.isUpdate = false;
    // Wraps after the last mark: 10 goes to 11, 11 goes to 0.
    int next = position + 1 >= kPositions ? 0 : position + 1;
    hand.setRotated(next);
    return next;
}

void Scene48::onFrame(float) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    // If both hands are flagged, the minute hand keeps its flag and is turned on the next frame in
    // play.
    if (mObj48_hours && mObj48_hours->isUpdate)
        inHousr = step(*mObj48_hours, inHousr);
    else if (mObj48_minus && mObj48_minus->isUpdate)
        inMinus = step(*mObj48_minus, inMinus);
    else
        return;
    if (inHousr == kWinning && inMinus == kWinning) ControlObject::bornEffectWins();
}
