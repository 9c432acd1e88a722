/*
 * Holds up to seven letters as numbers and gives LabelCode a span over just those that the answer
 * uses. The length is taken from arrAnswer in onStart, so until then word() is empty.
 */
#include "game/levels/common/ObjectTextAnswer.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "game/core/ControlData.h"
#include "game/levels/common/LevelDataChecks.h"

void ObjectTextAnswer::describe(eng::ClassBuilder<ObjectTextAnswer>& c) {
    c.field("arrText", &ObjectTextAnswer::arrText)
        .field("arrAnswer", &ObjectTextAnswer::arrAnswer)
        // A button may only advance a letter of the answer.
        .handler("btnProcess", &ObjectTextAnswer::btnProcess, "arrAnswer")
        .validate([](ObjectTextAnswer& a, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "arrAnswer");
            // The upper limit is the room in arrValue; spare labels are accepted, spare letters
            // are not.
            bool fits = !a.arrAnswer.empty() && a.arrAnswer.size() <= kCapacity;
            if (!fits)
                ctx.error("needs 1 to 7 answer letters, has " + std::to_string(a.arrAnswer.size()));
            refuseEntriesOutside(a.arrAnswer, 0, 25, "a letter (0 = A, 25 = Z)", ctx);
            at.to("arrText");
            // Labels are counted against an answer that fits; a refused answer says it all.
            if (fits && a.arrText.size() < a.arrAnswer.size())
                ctx.error("needs a label for each of the " + std::to_string(a.arrAnswer.size()) +
                          " answer letters, has " + std::to_string(a.arrText.size()));
        });
}

void ObjectTextAnswer::onStart() {
    // The cap keeps word() inside arrValue. An answer of three letters gives a span over the first
    // three values.
    mLenght = int(std::min(arrAnswer.size(), size_t(kCapacity)));
    arrValue.fill(0);
    // Needs mLenght set first, since word() is cut to it.
    clear(word());
}

void ObjectTextAnswer::btnProcess(int inB) {
    // Twenty-six values per position, so 25 is followed by 0.
    advance(word(), inB, 26);
}

std::string ObjectTextAnswer::text(int value) const {
    // The value is used directly as an index, so it must stay within 0 to 25.
    return ControlData::arrAlphabet[size_t(value)];
}
