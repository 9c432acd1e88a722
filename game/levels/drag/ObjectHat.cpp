/*
 * Lifts a hat and lowers it again in three states. A touch during play moves it from resting to
 * rising, and onFrame carries it through sinking back to rest without asking for the game status.
 */
#include "game/levels/drag/ObjectHat.h"

#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"

void ObjectHat::describe(eng::ClassBuilder<ObjectHat>& c) {
    c.field("yMin", &ObjectHat::yMin)
        .required()
        .field("yMax", &ObjectHat::yMax)
        .required()
        .validate([](ObjectHat& h, eng::LoadContext& ctx) {
            // False while either height is still NaN, so this error needs both values.
            if (h.yMax <= h.yMin) {
                eng::LoadContext::At at(ctx, "yMax");
                ctx.error("the top of the lift must be above yMin");
            }
            refuseWithoutTouchArea(h.object(), ctx);
        });
}

void ObjectHat::onStart() {
    inStatusHat = kResting;
}

void ObjectHat::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY || inStatusHat != kResting) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    inStatusHat = kRising;
}

void ObjectHat::onFrame(float dt) {
    if (inStatusHat == kResting) return;
    eng::Vec3 p = object().position();
    if (inStatusHat == kRising) {
        p.y += mSpeedX * dt;
        // Clamps and turns round in one frame: with yMax 2, a step of 0.1 from 1.95 gives 2.05,
        // set back to 2, and the next frame sinks.
        if (p.y > yMax) {
            p.y = yMax;
            inStatusHat = kSinking;
        }
    } else {
        p.y -= mSpeedX * dt;
        if (p.y < yMin) {
            p.y = yMin;
            inStatusHat = kResting;
        }
    }
    object().setPosition(p);
}
