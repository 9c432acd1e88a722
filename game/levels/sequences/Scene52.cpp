/*
 * Binds its own fields to a FullEntry for each press, frame and reload, which leaves the judging
 * and the pause to that class. Only the length, the pause and the field names are set here.
 */
#include "game/levels/sequences/Scene52.h"

#include "engine/ui/Image.h"
void Scene52::describe(eng::ClassBuilder<Scene52>& c) {
    c.field("arrAnswer", &Scene52::arrAnswer, kLength)
        .required()
        .field("arrValue", &Scene52::arrValue, kLength)
        .required()
        .field("arrImg", &Scene52::arrImg, kLength)
        .required()
        .field("imgOn", &Scene52::imgOn)
        .required()
        .field("imgOff", &Scene52::imgOff)
        .required()
        .handler("btnInButton", &Scene52::btnInButton, 0, kLastId)
        .handler("reload", &Scene52::reload)
        .validate([](Scene52& s, eng::LoadContext& ctx) {
            s.entry().refuseAnswerOutsideTheIds("arrAnswer", ctx);
        });
}

FullEntry Scene52::entry() {
    // inB is lent as the count and timeUpdate as the pause, both by reference, so what one call
    // changes the next one sees.
    return {arrAnswer, arrValue,   arrImg,  imgOn,   imgOff,
            inB,       timeUpdate, kLength, kLastId, kPauseSeconds};
}

void Scene52::onStart() {
    inB = 0;
    timeUpdate = 0;
}

void Scene52::onFrame(float dt) {
    // Runs every frame but does nothing unless a wrong entry has started the 0.6 second pause.
    entry().countDown(dt);
}

void Scene52::btnInButton(int inC) {
    FullEntry e = entry();
    // press makes no checks of its own, so accepts has to come first.
    if (e.accepts(inC)) e.press(inC);
}

void Scene52::reload() {
    entry().clear();
}
