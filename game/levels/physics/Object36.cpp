#include "game/levels/physics/Object36.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlConstant.h"
#include "game/core/ControlGames.h"

namespace {
bool carriesBomb(const eng::GameObject& o) {
    if (o.get<Object36>()) return true;
    for (const eng::GameObject* child : o.children())
        if (carriesBomb(*child)) return true;
    return false;
}
}  // namespace

void Object36::describe(eng::ClassBuilder<Object36>& c) {
    c.field("mObjPos", &Object36::mObjPos)
        .required()
        .field("mObjEffect", &Object36::mObjEffect)
        .required()
        .field("timeBornFire", &Object36::timeBornFire)
        .field("mSpeed", &Object36::mSpeed)
        .validate([](Object36& b, eng::LoadContext& ctx) {
            auto* body = b.object().get<eng::RigidBody>();
            if (!body || body->type != "dynamic") {
                eng::LoadContext::At at(ctx, "bodyType");
                ctx.error("a bomb needs a dynamic RigidBody to be steered");
            }
            if (b.timeBornFire <= 0) {
                eng::LoadContext::At at(ctx, "timeBornFire");
                ctx.error("must be above 0");
            }
        })
        .needs([](Object36& b, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "mSpeed");
            if (b.mSpeed <= 0) ctx.error("must be above 0 for the bomb to follow the finger");
            at.to("tag");
            if (b.object().tag() != ControlConstant::mWin)
                ctx.error("a bomb must be tagged \"win\" for the water to count it");
            at.to("mObjEffect");
            if (b.mObjEffect && carriesBomb(*b.mObjEffect))
                ctx.error("the fire effect '" + b.mObjEffect->name() +
                          "' is a bomb: every spark would be a new bomb");
        });
}

void Object36::onStart() {
    timeUpdate = 0;
    mRigid = object().get<eng::RigidBody>();
    if (mRigid) knockedDamping = mRigid->linearDamping;
}

void Object36::onFrame(float dt) {
    // A finger held still is a drag step too: the bomb is steered on every frame it is held.
    if (isHeld) steerTowards(engine().input().touch().world);
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    timeUpdate -= dt;
    if (timeUpdate > 0) return;
    timeUpdate = timeBornFire;
    bornFire();
}

void Object36::bornFire() {
    if (!mObjPos || !mObjEffect) return;
    eng::GameObject* fire = engine().instantiate(*mObjEffect, nullptr);
    if (!fire) return;
    fire->setWorldPosition(mObjPos->worldPosition());
    fire->setWorldRotation(float(engine().random().range(0, 360)));
    // The template waits hidden on the screen; only its copies burn and burn out.
    fire->setActive(true);
}

void Object36::onTouchDown(const eng::Touch& t) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    v3_Offer = object().worldPosition() - t.world;
    isHeld = true;
    isWaiting = false;
    if (mRigid) mRigid->setLinearDamping(0);
}

void Object36::steerTowards(eng::Vec3 touchPoint) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY || !mRigid) return;
    eng::Vec3 target = touchPoint + v3_Offer;
    // Below the edge a bomb on its way keeps its course; one that was waiting on a slow finger
    // has none, so it sets off towards the finger once instead of hanging over the water.
    if (target.y <= kFloor && !isWaiting) return;
    eng::Vec2 way = target.xy() - object().worldPosition().xy();
    float distance = way.length();
    // Closer than one physics step travels, a full-speed push would only overshoot and come
    // back: the bomb waits on the target (and a target right on it has no direction at all).
    isWaiting = distance <= mSpeed * eng::PhysicsWorld::kStepSeconds;
    mRigid->setVelocity(isWaiting ? eng::Vec2{0, 0} : way * (mSpeed / distance));
}

void Object36::onTouchUp(const eng::Touch&) {
    isHeld = isWaiting = false;
    if (!mRigid) return;
    mRigid->setVelocity({0, 0});
    mRigid->setLinearDamping(knockedDamping);
}
