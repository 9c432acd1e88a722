/*
 * Plays a timed animation on touch, driven by one countdown, timeExits. It holds the start delay
 * first and the playing time after a touch; while it is positive touches are refused, and once it
 * is negative the eyes are ready. onFrame runs it down and sets the animator back to idle as it
 * ends.
 */
#include "game/levels/drag/ObjectEyes.h"

#include <limits>

#include "engine/anim/Animator.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/WrongTry.h"

namespace {
// Looks for a state whose conditions include kTag with exactly this number; a state that does not
// mention kTag does not count.
bool animates(const eng::Animator& ani, int tag) {
    for (const eng::AnimState& s : ani.states) {
        auto it = s.when.find(ObjectEyes::kTag);
        if (it != s.when.end() && it->second == tag) return true;
    }
    return false;
}
}  // namespace

void ObjectEyes::describe(eng::ClassBuilder<ObjectEyes>& c) {
    c.field("inButton", &ObjectEyes::inButton)
        .required()
        .validate([](ObjectEyes& e, eng::LoadContext& ctx) {
            auto* ani = e.object().get<eng::Animator>();
            if (!ani)
                ctx.error("the eyes need an animation controller (an Animator) on their object");
            // Both numbers the code sets need a state: 0 for idle and inButton for the touch.
            for (int tag : {0, e.inButton})
                if (ani && !animates(*ani, tag))
                    ctx.error("the animation controller has no state for \"mTag\" " +
                              std::to_string(tag));
            if (e.inButton < 0) {
                eng::LoadContext::At at(ctx, "inButton");
                ctx.error("the animation number must be 0 or more, is " +
                          std::to_string(e.inButton));
            }
            refuseWithoutTouchArea(e.object(), ctx);
        });
}

void ObjectEyes::onStart() {
    timeExits = kStartDelay;
    ani = object().get<eng::Animator>();
}

void ObjectEyes::onFrame(float dt) {
    // Once the countdown has run out it is left alone, so idle is set once per countdown and not
    // every frame.
    if (timeExits <= 0) return;
    timeExits -= dt;
    if (timeExits <= 0) {
        // A countdown that lands on exactly 0 would leave the eyes deaf to touches for good.
        timeExits = std::min(timeExits, -std::numeric_limits<float>::min());
        if (ani) ani->setInteger(kTag, 0);
    }
}

void ObjectEyes::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY || timeExits >= 0) return;
    // With inButton 3 the eyes are busy for 3 * 0.5 = 1.5 seconds. This is set before the tag is
    // checked, so a touch that finds the animator away from idle still starts the wait but plays
    // nothing.
    timeExits = float(inButton) * kSecondsPerNumber;
    if (!ani || ani->getInteger(kTag) != 0) return;
    ani->setInteger(kTag, inButton);
    if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    // The eyes are the decoys of their screen: the wiggle is a wrong try's own reaction.
    raiseWrongTry(object(), WrongLook::ItsOwn);
}
