/*
 * Checks at load that the screw has a touch area and a hinge with a body to hold, then lets the
 * first touch during play undo that hinge and destroy the screw.
 */
#include "game/levels/physics/ObjectScrew.h"

#include "engine/physics/HingeJoint.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"

void ObjectScrew::describe(eng::ClassBuilder<ObjectScrew>& c) {
    c.validate([](ObjectScrew& s, eng::LoadContext& ctx) {
        refuseWithoutTouchArea(s.object(), ctx);
        auto* hinge = s.object().get<eng::HingeJoint>();
        if (hinge && hinge->connectedBody) return;
        eng::LoadContext::At at(ctx, "HingeJoint");
        ctx.error(hinge ? "the screw's hinge must name the board it pins (connectedBody)"
                        : "the screw needs the HingeJoint that pins the board at its place");
    });
}

void ObjectScrew::onTouchDown(const eng::Touch&) {
    // A screw already destroyed is passed over, so a repeated touch neither clicks nor destroys it
    // twice.
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY || !object().alive()) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    // The hinge is removed while its object can still be asked for it.
    if (auto* hinge = object().get<eng::HingeJoint>()) hinge->remove();
    engine().destroy(&object());
}
