/*
 * Keeps a count of corners touched in turn and draws the paper from it. describe accepts only a
 * paper that starts on the zero picture, onStart clears the count, and btnGames moves it and shows
 * the matching sprite.
 */
#include "game/levels/sequences/Object30.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/levels/common/WrongTry.h"

namespace {
std::string progressSprite(int done) {
    return "Lv1/30_" + std::to_string(done);
}
}  // namespace

void Object30::describe(eng::ClassBuilder<Object30>& c) {
    c.handler("btnGames", &Object30::btnGames, 0, kCorners - 1)
        .validate([](Object30& o, eng::LoadContext& ctx) {
            eng::Image* img = o.paper();
            if (!img) {
                ctx.error("the paper needs an Image of its own to show its progress");
                return;
            }
            std::string shown = img->sprite ? img->sprite->path : "no sprite";
            if (shown != progressSprite(0))
                ctx.error("the paper must start on " + progressSprite(0) + ", shows " + shown);
        });
    // The bound is inclusive: four corners need five pictures, 0 to 4.
    for (int done = 0; done <= kCorners; ++done) c.usesSprite(progressSprite(done));
}

void Object30::onStart() {
    inB = 0;
}

void Object30::btnGames(int mButton) {
    if (inB >= kCorners) return;
    if (mButton < 0 || mButton >= kCorners) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    bool right = mButton == inB;
    // With two done, corner 2 makes the count 3; corner 0, 1 or 3 drops it to 0, so a wrong touch
    // of corner 0 is not a new first touch.
    inB = right ? mButton + 1 : 0;
    if (auto* img = paper()) img->setSprite(progressSprite(inB));
    if (!right) raiseWrongTry(object(), WrongLook::Reset);
}

eng::Image* Object30::paper() const {
    return object().get<eng::Image>();
}
