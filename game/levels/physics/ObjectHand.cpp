/*
 * Runs the hand as a state machine driven by position: onFrame compares the hand with the limit of
 * its current state, and the body gets a new velocity only when the state changes. changeTouch and
 * stopHand switch the state from outside, while onContact notes whether a poke met a bottle, which
 * onFrame reads at the far end.
 */
#include "game/levels/physics/ObjectHand.h"

#include "game/core/ControlConstant.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/WrongTry.h"
#include "game/levels/physics/ObjectBottle.h"

void ObjectHand::describe(eng::ClassBuilder<ObjectHand>& c) {
    c.field("xMax", &ObjectHand::xMax)
        .required()
        .field("xMin", &ObjectHand::xMin)
        .required()
        .field("yMin", &ObjectHand::yMin)
        .required()
        .field("yMax", &ObjectHand::yMax)
        .required()
        .field("mSpeed", &ObjectHand::mSpeed)
        .required()
        .handler("changeTouch", &ObjectHand::changeTouch)
        .handler("stopHand", &ObjectHand::stopHand)
        .validate([](ObjectHand& h, eng::LoadContext& ctx) {
            refuseWithoutBody(h.object(), "mRigid", ctx);
        })
        .needs([](ObjectHand& h, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "tag");
            if (h.object().tag() != ControlConstant::mHand)
                ctx.error("the hand must be tagged \"hand\": POKE! looks it up by that tag");
            at.to("mSpeed");
            if (h.mSpeed < 0) ctx.error("must be 0 or more: below 0 the hand drifts off for good");
        });
}

void ObjectHand::onStart() {
    inStatus = RISING;
    mRigid = object().get<eng::RigidBody>();
    setVelocity({0, mSpeed});
}

void ObjectHand::onFrame(float) {
    eng::Vec3 p = object().worldPosition();
    switch (inStatus) {
        case RISING:
            // A hand still above yMax on the next frame is already SINKING, which tests only yMin,
            // so it is not turned round twice.
            if (p.y > yMax) {
                inStatus = SINKING;
                setVelocity({0, -mSpeed});
            }
            break;
        case SINKING:
            if (p.y < yMin) {
                inStatus = RISING;
                setVelocity({0, mSpeed});
            }
            break;
        case POKING:
            if (p.x > xMax) {
                inStatus = RETURNING;
                setVelocity({-mSpeed, 0});
                // A knocked bottle wins once it has fallen; a poke that touched none missed.
                if (!hitBottle && ControlGames::inStatus == ControlGames::GAMES_PLAY)
                    raiseWrongTry(object(), WrongLook::Shake);
            }
            break;
        case RETURNING:
            if (p.x < xMin) {
                // State and velocity go back as a pair: with mSpeed 3, a poke taken at (0, 3) runs
                // at (6, 0), returns at (-3, 0) and resumes at (0, 3).
                inStatus = inStatusOld;
                setVelocity(mSpeedOld);
            }
            break;
        default:
            break;
    }
}

void ObjectHand::changeTouch() {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    // A poke during a poke or a return is refused, since it would save that sideways motion as the
    // patrol to resume.
    if (inStatus != RISING && inStatus != SINKING) return;
    mSpeedOld = mRigid ? mRigid->getVelocity() : eng::Vec2{};
    inStatusOld = inStatus;
    inStatus = POKING;
    hitBottle = false;
    setVelocity({2 * mSpeed, 0});
}

void ObjectHand::onContact(eng::GameObject& other) {
    // A bottle brushed on the way back does not count, because the miss has been judged by then.
    if (inStatus == POKING && other.get<ObjectBottle>()) hitBottle = true;
}

void ObjectHand::stopHand() {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    // onFrame has no case for STOPPED and changeTouch refuses it, so neither can set the hand
    // moving again.
    inStatus = STOPPED;
    setVelocity({0, 0});
}

void ObjectHand::setVelocity(eng::Vec2 v) {
    if (mRigid) mRigid->setVelocity(v);
}
