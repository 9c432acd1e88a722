/*
 * Keeps the state of the entry in its own fields and has entry() wrap them in a new FullEntry for
 * each call. Presses, frames and reload all go through that wrapper, so they work on the same
 * count and pause.
 */
#include "game/levels/sequences/GS44.h"

#include "engine/ui/Image.h"
void GS44::describe(eng::ClassBuilder<GS44>& c) {
    c.field("arrAnswer", &GS44::arrAnswer, kLength)
        .required()
        .field("arrValue", &GS44::arrValue, kLength)
        .required()
        .field("arrImagePass", &GS44::arrImagePass, kLength)
        .required()
        .field("mImgOn", &GS44::mImgOn)
        .required()
        .field("mImgOff", &GS44::mImgOff)
        .required()
        .handler("btnButton", &GS44::btnButton, 0, kLastId)
        .handler("reload", &GS44::reload)
        .validate([](GS44& g, eng::LoadContext& ctx) {
            g.entry().refuseAnswerOutsideTheIds("arrAnswer", ctx);
        });
}

FullEntry GS44::entry() {
    // The order must follow FullEntry's constructor: answer and value share a type, as do the on
    // and off sprites, so a swapped pair would still compile.
    return {arrAnswer, arrValue,       arrImagePass, mImgOn,  mImgOff,
            inB,       timeUpdateStop, kLength,      kLastId, kPauseSeconds};
}

void GS44::onStart() {
    inB = 0;
    timeUpdateStop = 0;
}

void GS44::onFrame(float dt) {
    entry().countDown(dt);
}

void GS44::btnButton(int idBtn) {
    FullEntry e = entry();
    if (e.accepts(idBtn)) e.press(idBtn);
}

// A reload in mid-pause puts the lights out at once, but the pause still runs to its end.
void GS44::reload() {
    entry().clear();
}
