/*
 * Drives a card turn as a cycle of six phases in inStatus: 0 and 3 rest, 1 and 4 narrow, 2 and 5
 * widen. buttonGames only moves a resting card on by one, and onFrame carries it to the next rest.
 * At speed 2 each half takes about 0.5 s.
 */
#include "game/levels/taps/Object37.h"

#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"

void Object37::describe(eng::ClassBuilder<Object37>& c) {
    c.handler("buttonGames", &Object37::buttonGames)
        .validate([](Object37& o, eng::LoadContext& ctx) {
            if (!o.face()) ctx.error("the card needs an Image of its own to turn over");
        })
        .usesSprite(kFace0)
        .usesSprite(kFace1);
}

void Object37::onStart() {
    mSpeedScale = 2;
}

void Object37::buttonGames() {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (inStatus != 0 && inStatus != 3) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    ++inStatus;
}

void Object37::onFrame(float dt) {
    switch (inStatus) {
        case 1:
        case 4:
            mScaleDx -= dt * mSpeedScale;
            if (mScaleDx <= 0) {
                mScaleDx = 0;
                ++inStatus;
                // inStatus has already moved on, so 2 means the first turn and 5 the second; the
                // width is 0 here, which hides the swap.
                if (auto* img = face()) img->setSprite(inStatus == 2 ? kFace0 : kFace1);
            }
            break;
        case 2:
        case 5:
            mScaleDx += dt * mSpeedScale;
            if (mScaleDx > 1) {
                mScaleDx = 1;
                inStatus = inStatus == 2 ? 3 : 0;
            }
            break;
        default:
            return;
    }
    object().setScale({mScaleDx, 1, 0});
}

eng::Image* Object37::face() const {
    return object().get<eng::Image>();
}
