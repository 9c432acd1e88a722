/*
 * Holds the four current digits and hands them as a span to LabelCode, which resets them at the
 * start and advances one for each press. The validator holds the labels and the answer to the same
 * length.
 */
#include "game/levels/common/ObjectAnswer.h"

#include "engine/ui/Label.h"
#include "game/levels/common/LevelDataChecks.h"

void ObjectAnswer::describe(eng::ClassBuilder<ObjectAnswer>& c) {
    // The handler's bounds 0 and 3 are the valid indices of arrValue.
    c.field("arrText", &ObjectAnswer::arrText)
        .field("arrAnswer", &ObjectAnswer::arrAnswer)
        .handler("btnProcess", &ObjectAnswer::btnProcess, 0, kDigits - 1)
        .validate([](ObjectAnswer& a, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "arrText");
            if (a.arrText.size() != kDigits)
                ctx.error("needs four digit labels, has " + std::to_string(a.arrText.size()));
            // From here errors are reported under arrAnswer.
            at.to("arrAnswer");
            if (a.arrAnswer.size() != kDigits)
                ctx.error("needs four answer digits, has " + std::to_string(a.arrAnswer.size()));
            refuseEntriesOutside(a.arrAnswer, 0, 9, "a digit", ctx);
        });
}

void ObjectAnswer::onStart() {
    clear(arrValue);
}

void ObjectAnswer::btnProcess(int inB) {
    // Ten values per position, so 9 is followed by 0.
    advance(arrValue, inB, 10);
}

std::string ObjectAnswer::text(int value) const {
    return std::to_string(value);
}
