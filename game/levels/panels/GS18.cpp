/*
 * Runs the cards on a shared two-state StatePanel. The level owns the states, answers and images,
 * and btnButton hands them to step, which advances one card, redraws it and reports whether the
 * whole row is solved.
 */
#include "game/levels/panels/GS18.h"

#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/panels/StatePanel.h"

namespace {
// State 0 shows "Lv1/18_2", state 1 "Lv1/18_3".
constexpr StatePanel kCardFaces("Lv1/18_", 2, 2, GS18::kCards);
}  // namespace

void GS18::describe(eng::ClassBuilder<GS18>& c) {
    c.field("arrButton", &GS18::arrButton, kCards)
        .required()
        .field("arrAnswer", &GS18::arrAnswer, kCards)
        .required()
        .handler("btnButton", &GS18::btnButton, 0, kCards - 1)
        .validate([](GS18& g, eng::LoadContext& ctx) {
            // The starting states are nine zeros because onStart clears arrStatus, so each image
            // must already show the picture of state 0.
            kCardFaces.refuse(g.arrAnswer, std::vector<int>(kCards, 0), g.arrButton, "arrAnswer",
                              "arrButton", ctx);
        });
    kCardFaces.declareSprites(c);
}

void GS18::onStart() {
    arrStatus.assign(kCards, 0);
}

void GS18::btnButton(int inB) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (!kCardFaces.accepts(inB)) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    // A card in state 1 would move to 2, past the last state, and so returns to 0.
    if (kCardFaces.step(arrStatus, arrAnswer, arrButton, inB)) ControlObject::bornEffectWins();
}
