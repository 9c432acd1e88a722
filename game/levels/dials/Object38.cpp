/*
 * Runs a three-dial digit lock. Each button handler passes its dial number to turn, which advances
 * the stored digit, rewrites the labels and then compares the digits with the answer. arrValue is
 * the state behind both display and win check, so it has to change before mLoadAll and mLoadWin
 * run.
 */
#include "game/levels/dials/Object38.h"

#include <string>

#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/dials/DigitDials.h"

void Object38::describe(eng::ClassBuilder<Object38>& c) {
    c.field("arrText0", &Object38::arrText0, 1)
        .required()
        .field("arrText1", &Object38::arrText1, 1)
        .required()
        .field("arrText2", &Object38::arrText2, 1)
        .required()
        .field("arrValue", &Object38::arrValue, kDials)
        .required()
        .field("arrAnswer", &Object38::arrAnswer, kDials)
        .required()
        .handler("btnID0", &Object38::btnID0)
        .handler("btnID1", &Object38::btnID1)
        .handler("btnID2", &Object38::btnID2)
        .handler("mLoadAll", &Object38::mLoadAll)
        .handler("mLoadWin", &Object38::mLoadWin)
        .validate([](Object38& o, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "arrValue");
            refuseNonDigits(o.arrValue, ctx);
            at.to("arrAnswer");
            refuseNonDigits(o.arrAnswer, ctx);
        });
}

void Object38::onStart() {
    // Overwrites whatever text the labels came with by the start digits, without checking for a
    // win.
    mLoadAll();
}

void Object38::btnID0() {
    turn(0);
}

void Object38::btnID1() {
    turn(1);
}

void Object38::btnID2() {
    turn(2);
}

void Object38::turn(int dial) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    int& digit = arrValue[size_t(dial)];
    // digit is a reference, so this writes into arrValue, which both calls below read.
    digit = nextDigit(digit);
    mLoadAll();
    mLoadWin();
}

void Object38::mLoadAll() {
    const std::vector<eng::Ref<eng::Label>>* lists[kDials] = {&arrText0, &arrText1, &arrText2};
    for (int dial = 0; dial < kDials; ++dial)
        for (const auto& label : *lists[dial])
            if (label) label->setText(std::to_string(arrValue[size_t(dial)]));
}

void Object38::mLoadWin() {
    // The first dial that differs ends the check: answer 4 0 7 against digits 4 0 6 returns at
    // dial 2.
    for (int dial = 0; dial < kDials; ++dial)
        if (arrAnswer[size_t(dial)] != arrValue[size_t(dial)]) return;
    ControlObject::bornEffectWins();
}
