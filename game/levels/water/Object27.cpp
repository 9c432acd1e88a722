/*
 * Plays a timed sequence from a single touch: water, then steam, then the answer fading in.
 * onTouchDown sets the shared inButton to 1 as a latch and books the three steps, which onStart
 * makes possible by clearing it. The last step only raises isUpdateAnswer; onFrame does the fade
 * from then on.
 */
#include "game/levels/water/Object27.h"

#include <cmath>

#include "engine/runtime/Engine.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"

void Object27::describe(eng::ClassBuilder<Object27>& c) {
    c.field("mAnswer", &Object27::mAnswer)
        .required()
        .field("mSmoke", &Object27::mSmoke)
        .required()
        .field("mWater", &Object27::mWater)
        .required()
        .handler("setActiveWater", &Object27::setActiveWater)
        .handler("setActiveSmoke", &Object27::setActiveSmoke)
        .handler("setActiveAnswer", &Object27::setActiveAnswer)
        .validate([](Object27& tap, eng::LoadContext& ctx) {
            refuseWithoutTouchArea(tap.object(), ctx);
            // The fade only tints: an answer with no picture of its own would never show.
            if (tap.mAnswer && !tap.mAnswer->sprite) {
                eng::LoadContext::At at(ctx, "mAnswer");
                ctx.error("the answer needs a sprite, which the steam fades in");
            }
        });
}

void Object27::onStart() {
    isUpdateAnswer = false;
    mAnpha = 0;
    ControlGames::inButton = 0;
}

void Object27::onTouchDown(const eng::Touch&) {
    // inButton stays at 1 after the first touch, so a second one can't book the steps again.
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY || ControlGames::inButton != 0) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundWaterRun();
    ControlGames::inButton = 1;
    object().setRotation(-45);
    callLater(0.5f, [this] { setActiveWater(); });
    callLater(1.0f, [this] { setActiveSmoke(); });
    callLater(2.0f, [this] { setActiveAnswer(); });
}

void Object27::setActiveWater() {
    if (mWater) mWater->setActive(true);
}

void Object27::setActiveSmoke() {
    if (!mSmoke) return;
    eng::GameObject* steam = engine().instantiate(*mSmoke, nullptr);
    if (!steam) return;
    steam->setWorldPosition({0, -1, 0});
    steam->setWorldRotation(0);
    // The template is kept hidden, so its copy has to be switched on, here once it is in place.
    steam->setActive(true);
}

void Object27::setActiveAnswer() {
    isUpdateAnswer = true;
}

void Object27::onFrame(float dt) {
    if (!isUpdateAnswer) return;
    mAnpha += dt;
    // mAnpha is held at 3 so that the alpha can't pass 255 and wrap in uint8_t. Clearing the flag
    // doesn't skip the colour below, so the last frame still writes full opacity.
    if (mAnpha >= kFadeSeconds) {
        mAnpha = kFadeSeconds;
        isUpdateAnswer = false;
    }
    // mAnpha counts seconds, not opacity: at 1.5 s the alpha is 255 * 1.5 / 3 = 127.5, rounded to
    // 128.
    if (mAnswer)
        mAnswer->color = {255, 255, 255, uint8_t(std::lround(255 * mAnpha / kFadeSeconds))};
}
