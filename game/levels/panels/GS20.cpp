/*
 * Runs the colour fields on a shared StatePanel with eight states. btnProcess filters the press,
 * then step changes arrStatus, redraws the field and says whether the answer is reached.
 */
#include "game/levels/panels/GS20.h"

#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/panels/StatePanel.h"

namespace {
// Pictures are numbered from 0 here, so state 7 shows "Lv1/20_7".
constexpr StatePanel kColours("Lv1/20_", 0, 8, GS20::kFields);
}

void GS20::describe(eng::ClassBuilder<GS20>& c) {
    c.field("arrButton", &GS20::arrButton, kFields)
        .required()
        .field("arrAnswer", &GS20::arrAnswer, kFields)
        .required()
        .handler("btnProcess", &GS20::btnProcess, 0, kFields - 1)
        .validate([](GS20& g, eng::LoadContext& ctx) {
            // Zeros match what onStart writes, so the screen must show state 0 on each field.
            kColours.refuse(g.arrAnswer, std::vector<int>(kFields, 0), g.arrButton, "arrAnswer",
                            "arrButton", ctx);
        });
    kColours.declareSprites(c);
}

void GS20::onStart() {
    arrStatus.assign(kFields, 0);
}

void GS20::btnProcess(int inP) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    // step indexes its vectors by this number, so anything outside 0 to 2 must stop here.
    if (!kColours.accepts(inP)) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    if (kColours.step(arrStatus, arrAnswer, arrButton, inP)) ControlObject::bornEffectWins();
}
