/*
 * Runs the lamps on a shared StatePanel, but starts them from level data instead of zeros.
 * arrValue is both the loaded start and the live state that step changes, so no start method
 * resets it.
 */
#include "game/levels/panels/SG12.h"

#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/RandomStar.h"
#include "game/levels/panels/StatePanel.h"

namespace {
constexpr StatePanel kLamps("Lv1/12_", 0, 3, SG12::kLights);
}

void SG12::describe(eng::ClassBuilder<SG12>& c) {
    c.field("arrButton", &SG12::arrButton, kLights)
        .required()
        .field("arrAnswer", &SG12::arrAnswer, kLights)
        .required()
        .field("arrValue", &SG12::arrValue, kLights)
        .required()
        .handler("btnLight", &SG12::btnLight, 0, kLights - 1)
        .handler("createStar", &SG12::createStar)
        .validate([](SG12& s, eng::LoadContext& ctx) {
            {
                eng::LoadContext::At at(ctx, "arrValue");
                // refuse skips starting states outside the cycle, so they have to be reported
                // here.
                refuseEntriesOutside(s.arrValue, 0, kLamps.lastState(), "a state", ctx);
            }
            // With arrValue {1, 0, 2} the images must show "Lv1/12_1", "Lv1/12_0" and "Lv1/12_2",
            // or the first press would seem to skip a picture.
            kLamps.refuse(s.arrAnswer, s.arrValue, s.arrButton, "arrAnswer", "arrButton", ctx);
        });
    kLamps.declareSprites(c);
}

void SG12::btnLight(int inL) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (!kLamps.accepts(inL)) return;
    if (kLamps.step(arrValue, arrAnswer, arrButton, inL)) ControlObject::bornEffectWins();
}

void SG12::createStar() {
    bornRandomStar();
}
