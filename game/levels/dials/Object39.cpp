/*
 * Runs six digit dials whose win is decided by sums and fixed digits, not by a stored answer. A
 * press comes in through btnButton with the dial's index, advances that entry of arrValue, redraws
 * the one label and tests the rules. Since nothing draws the labels at the start, the load check
 * compares their texts with the start digits.
 */
#include "game/levels/dials/Object39.h"

#include <string>

#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/dials/DigitDials.h"

void Object39::describe(eng::ClassBuilder<Object39>& c) {
    c.field("arrText", &Object39::arrText, kDials)
        .required()
        .field("arrValue", &Object39::arrValue, kDials)
        .required()
        .handler("btnButton", &Object39::btnButton, 0, kDials - 1)
        .handler("mLoadWin", &Object39::mLoadWin)
        .validate([](Object39& o, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "arrValue");
            refuseNonDigits(o.arrValue, ctx);
            // Labels are only redrawn when pressed, so one that starts on another digit
            // would show a wrong dial until then; a start that is no digit is refused above.
            at.to("arrText");
            // Stops at the shorter list, so lists of unequal length are not read past their end.
            for (size_t i = 0; i < o.arrText.size() && i < o.arrValue.size(); ++i)
                if (o.arrText[i] && o.arrValue[i] >= 0 && o.arrValue[i] <= 9 &&
                    o.arrText[i]->text != std::to_string(o.arrValue[i]))
                    ctx.error("label " + std::to_string(i) + " starts as \"" + o.arrText[i]->text +
                              "\" but its dial starts at " + std::to_string(o.arrValue[i]));
        });
}

// Needs at least six entries. Four settings pass: 6 0 3 1, 5 1 2 2, 4 2 1 3 and 3 3 0 4, each
// followed by 9 7.
bool Object39::keepsTheRules(const std::vector<int>& d) {
    return d[0] + d[1] == 6 && d[1] + d[2] == 3 && d[2] + d[3] == 4 && d[4] == 9 && d[5] == 7;
}

void Object39::btnButton(int id) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (id < 0 || id >= kDials) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    int& digit = arrValue[size_t(id)];
    digit = nextDigit(digit);
    arrText[size_t(id)]->setText(std::to_string(digit));
    mLoadWin();
}

void Object39::mLoadWin() {
    if (keepsTheRules(arrValue)) ControlObject::bornEffectWins();
}
