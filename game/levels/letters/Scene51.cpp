/*
 * Keeps the two halves of the answer, the chosen candidate and the switch, in separate members;
 * each button handler stores its half, then calls loadWin to judge both. With the switch off,
 * picking candidate 0 only shows it, and the win comes when btnCanWin turns the switch on.
 */
#include "game/levels/letters/Scene51.h"

#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/WrongTry.h"

void Scene51::describe(eng::ClassBuilder<Scene51>& c) {
    c.field("arrSprite", &Scene51::arrSprite, 2)
        .required()
        .field("imgAnswer", &Scene51::imgAnswer)
        .required()
        .field("imgCanWin", &Scene51::imgCanWin)
        .required()
        .field("mS_CanWinOn", &Scene51::mS_CanWinOn)
        .required()
        .field("mS_CanWinOff", &Scene51::mS_CanWinOff)
        .required()
        .handler("btnAnswer", &Scene51::btnAnswer, "arrSprite")
        .handler("btnCanWin", &Scene51::btnCanWin)
        .handler("loadWin", &Scene51::loadWin);
}

void Scene51::onStart() {
    isCanWin = false;
}

void Scene51::btnAnswer(int inB) {
    // Pressing the candidate already shown stops here, so repeated taps on a wrong one are not
    // judged again.
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY || inB == inIDAnswer) return;
    if (inB < 0 || size_t(inB) >= arrSprite.size()) return;
    inIDAnswer = inB;
    imgAnswer->color = {255, 255, 255, 255};
    imgAnswer->setSprite(arrSprite[size_t(inB)]);
    loadWin();
}

void Scene51::btnCanWin() {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    isCanWin = !isCanWin;
    imgCanWin->setSprite(isCanWin ? mS_CanWinOn : mS_CanWinOff);
    if (isCanWin) loadWin();
}

// While nothing is chosen inIDAnswer is -1 and neither branch runs, so switching on first is no
// wrong try.
void Scene51::loadWin() {
    if (isCanWin && inIDAnswer == 0) ControlObject::bornEffectWins();
    // A lit display showing another row is the wrong answer.
    else if (isCanWin && inIDAnswer > 0 && imgAnswer)
        raiseWrongTry(imgAnswer->object(), WrongLook::Shake);
}
