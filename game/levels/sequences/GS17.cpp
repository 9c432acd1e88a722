/*
 * Judges an ordered sequence press by press: inStatus is both the number of lights lit and the
 * place the next press must have, and arrAnswer gives each button's place in that order. A
 * matching press lights its button and moves inStatus on; any other puts everything out, so no
 * list of presses is kept.
 */
#include "game/levels/sequences/GS17.h"

#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/WrongTry.h"

namespace {
const char* kOff = "Lv1/17_0";
const char* kOn = "Lv1/17_1";

// Together with the range check this makes the answer a full ordering: a repeated place would
// leave another place without a button, and the sequence would stick there.
void refuseRepeatedPlaces(const std::vector<int>& answer, eng::LoadContext& ctx) {
    for (size_t i = 0; i < answer.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (answer[i] == answer[j])
                ctx.error("entries " + std::to_string(j) + " and " + std::to_string(i) +
                          " both take place " + std::to_string(answer[i]) +
                          ", so no order turns on all six lights");
}
}  // namespace

void GS17::describe(eng::ClassBuilder<GS17>& c) {
    c.field("arrAnswer", &GS17::arrAnswer, kLights)
        .required()
        .field("arrButton", &GS17::arrButton, kLights)
        .required()
        .handler("btnButton", &GS17::btnButton, 0, kLights - 1)
        .usesSprite(kOff)
        .usesSprite(kOn)
        .validate([](GS17& g, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "arrAnswer");
            refuseEntriesOutside(g.arrAnswer, 0, kLights - 1, "a place in the order", ctx);
            refuseRepeatedPlaces(g.arrAnswer, ctx);
            at.to("arrButton");
            for (size_t i = 0; i < g.arrButton.size(); ++i)
                if (eng::Image* img = g.arrButton[i];
                    img && (!img->sprite || img->sprite->path != kOff))
                    ctx.error("light " + std::to_string(i) + " must start out, showing " + kOff);
        });
}

void GS17::onStart() {
    inStatus = 0;
}

void GS17::btnButton(int inB) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (inB < 0 || inB >= kLights) return;
    auto* audio = ControlAudio::_instance;
    // If arrAnswer starts 2, 0, 1, the order begins with buttons 1, 2, 0. A lit light has a place
    // below inStatus, so pressing it again is wrong too.
    if (arrAnswer[size_t(inB)] != inStatus) {
        if (audio) audio->mSoundNumber();
        // The wrong press does not open the new try, even when its own place is 0.
        putAllOut();
        raiseWrongTry(arrButton, WrongLook::Reset);
        return;
    }
    arrButton[size_t(inB)]->setSprite(kOn);
    if (++inStatus >= kLights) {
        ControlObject::bornEffectWins();
        return;
    }
    if (audio) audio->mSoundNumber();
}

void GS17::putAllOut() {
    for (int i = 0; i < kLights; ++i) arrButton[size_t(i)]->setSprite(kOff);
    inStatus = 0;
}
