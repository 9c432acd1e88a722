/*
 * Compares presses with arrAnswer one position at a time and shows the result in the row itself: a
 * right press swaps that position's picture for the mark, a miss calls reload to put the symbols
 * back. symbolSprite names the pictures for both, and describe refuses answers and rows that the
 * matching or drawing could not handle.
 */
#include "game/levels/sequences/Object40.h"

#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/WrongTry.h"

std::string Object40::symbolSprite(int id) {
    return "Lv1/40_" + std::to_string(id);
}

void Object40::describe(eng::ClassBuilder<Object40>& c) {
    c.field("arImg", &Object40::arImg, kLength)
        .required()
        .field("arrAnswer", &Object40::arrAnswer, kLength)
        .required()
        .handler("btnButton", &Object40::btnButton, 0, kLastId)
        .handler("reload", &Object40::reload)
        .validate([](Object40& o, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "arrAnswer");
            refuseEntriesOutside(o.arrAnswer, 0, kLastId, "a symbol", ctx);
            // A 4 passes the range check above, yet would be drawn as already reproduced before
            // its turn.
            for (size_t i = 0; i < o.arrAnswer.size(); ++i)
                if (o.arrAnswer[i] == kReproduced)
                    ctx.error("entry " + std::to_string(i) + " is " + std::to_string(kReproduced) +
                              ", the mark of a reproduced symbol, which no button passes");
            // reload indexes arImg by the positions of arrAnswer, so a shorter row would be read
            // past its end.
            at.to("arImg");
            if (o.arImg.size() < o.arrAnswer.size())
                ctx.error("needs an image for each of the " + std::to_string(o.arrAnswer.size()) +
                          " answer symbols, has " + std::to_string(o.arImg.size()));
        });
    for (int id = 0; id <= kLastId; ++id) c.usesSprite(symbolSprite(id));
}

void Object40::onStart() {
    inButton = 0;
}

void Object40::btnButton(int inB) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (inB < 0 || inB > kLastId || inButton >= kLength) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    // A miss is not tried as the first symbol: for an answer starting 2, 0, pressing 2, 2 leaves
    // inButton at 0.
    if (inB != arrAnswer[size_t(inButton)]) {
        reload();
        raiseWrongTry(arImg, WrongLook::Reset);
        return;
    }
    arImg[size_t(inButton)]->setSprite(symbolSprite(kReproduced));
    if (++inButton == kLength) ControlObject::bornEffectWins();
}

void Object40::reload() {
    inButton = 0;
    for (size_t i = 0; i < arrAnswer.size(); ++i) arImg[i]->setSprite(symbolSprite(arrAnswer[i]));
}
