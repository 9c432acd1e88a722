/*
 * Checks a digit code after a change. A changed digit raises the static isCheck flag, the next
 * onFrame clears it and goes through the positions, and a full match wins the level. Each
 * ObjectNumber is given its own answer in onStart, so the check here compares no numbers itself.
 */
#include "game/levels/common/GamesAnswer.h"

#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/ObjectNumber.h"
#include "game/levels/common/RandomStar.h"

bool GamesAnswer::isCheck = false;

void GamesAnswer::describe(eng::ClassBuilder<GamesAnswer>& c) {
    c.field("arrObjText", &GamesAnswer::arrObjText)
        .field("arrAnswer", &GamesAnswer::arrAnswer)
        .handler("createStar", &GamesAnswer::createStar)
        .validate([](GamesAnswer& g, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "arrObjText");
            if (g.arrObjText.size() < kDigits)
                ctx.error("needs at least four digit objects, has " +
                          std::to_string(g.arrObjText.size()));
            // An empty slot passes this check, but among the first four it keeps isAnswer false,
            // since digit() returns null for it.
            for (eng::GameObject* o : g.arrObjText)
                if (o && !o->get<ObjectNumber>())
                    ctx.error("object '" + o->name() + "' carries no ObjectNumber");
            at.to("arrAnswer");
            if (g.arrAnswer.size() < kDigits)
                ctx.error("needs at least four answer digits, has " +
                          std::to_string(g.arrAnswer.size()));
            refuseEntriesOutside(g.arrAnswer, 0, 9, "a digit", ctx);
        });
}

// A flag left by the previous screen must not count as a change on this one.
void GamesAnswer::onCreate() {
    isCheck = false;
}

void GamesAnswer::onStart() {
    for (int i = 0; i < kDigits; ++i)
        if (ObjectNumber* n = digit(i)) n->setAnswer(arrAnswer[size_t(i)]);
}

void GamesAnswer::onFrame(float) {
    if (!isCheck) return;
    // Cleared before the check, so one change is tested once and not again on later frames.
    isCheck = false;
    if (isAnswer()) ControlObject::bornEffectWins();
}

bool GamesAnswer::isAnswer() const {
    for (int i = 0; i < kDigits; ++i) {
        ObjectNumber* n = digit(i);
        if (!n || !n->isTrueValue()) return false;
    }
    return true;
}

void GamesAnswer::createStar() {
    bornRandomStar();
}

ObjectNumber* GamesAnswer::digit(int i) const {
    // With three entries in either list, position 3 gives null and the code can't match.
    if (size_t(i) >= arrObjText.size() || size_t(i) >= arrAnswer.size()) return nullptr;
    eng::GameObject* o = arrObjText[size_t(i)];
    return o && o->alive() ? o->get<ObjectNumber>() : nullptr;
}
