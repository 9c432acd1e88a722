#include "game/levels/water/Object28.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/controllers/GamesScene8.h"

namespace {

constexpr eng::Vec3 kFlushedAway{6, 8, 0};
constexpr float kSwirlDegreesPerSecond = -540;  // clockwise, with the flush

bool screenHasGamesScene8(const eng::LoadContext& ctx) {
    for (const eng::GameObject* o : ctx.engine().objects())
        if (o->alive() && o->get<GamesScene8>()) return true;
    return false;
}

// The first swimmer of the screen speaks for all of them, so a missing controller is one error.
bool firstSwimmer(const eng::Behaviour& swimmer, const eng::LoadContext& ctx) {
    for (const eng::GameObject* o : ctx.engine().objects())
        if (o->alive() && o->get<Object28>()) return o == &swimmer.object();
    return true;
}

}  // namespace

void Object28::describe(eng::ClassBuilder<Object28>& c) {
    c.field("mDrain", &Object28::mDrain).validate([](Object28& o, eng::LoadContext& ctx) {
        refuseWithoutBody(o.object(), "mRigid", ctx);
        // The swimmers read inButton, which only that controller clears as the screen opens.
        if (firstSwimmer(o, ctx) && !screenHasGamesScene8(ctx)) {
            eng::LoadContext::At at(ctx, "inButton");
            ctx.error("a screen with swimming objects needs GamesScene8 as its controller");
        }
    });
}

void Object28::onStart() {
    eng::Random& random = engine().random();
    mSpeed = random.range(0.8f, 1.8f);
    float s = random.range(1.0f, 2.0f);
    object().setScale({s, s, 1});
    for (auto* collider : object().getAll<eng::Collider>()) collider->refit();
    mRigid = object().get<eng::RigidBody>();
    headFor(pickPoint());
}

eng::Vec3 Object28::flushPoint() const {
    if (!mDrain) return kFlushedAway;
    eng::Vec3 p = mDrain->worldPosition();
    return {p.x, p.y, 0};
}

void Object28::onFrame(float dt) {
    if (sinking()) {
        sink(dt);
        return;
    }
    // A swimmer on its way to the drain goes down it in every game status: the flush carries
    // on after the win.
    if (reachedTheDrain()) {
        startSinking();
        return;
    }
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    mTimeUpdate -= dt;
    if (mTimeUpdate > 0) return;
    if (ControlGames::inButton == 0) {
        headFor(pickPoint());
        return;
    }
    // Caught by the flush, a swimmer rides it straight to the drain through the others; the
    // way from anywhere in the water to the drain never leaves the water.
    if (mDrain) passThroughOthers();
    headFor(flushPoint());
}

bool Object28::reachedTheDrain() const {
    if (!mDrain || ControlGames::inButton == 0) return false;
    eng::Vec3 drain = flushPoint();
    if (mVectorTarget.x != drain.x || mVectorTarget.y != drain.y) return false;
    return (object().worldPosition().xy() - drain.xy()).length() <= kSinkRadius;
}

void Object28::startSinking() {
    sinkTime = 0;
    sinkFrom = object().worldPosition();
    sinkScale = object().scale().x;
    if (mRigid) mRigid->setVelocity({0, 0});
    passThroughOthers();
}

void Object28::passThroughOthers() {
    for (auto* collider : object().getAll<eng::Collider>()) {
        if (collider->sensor) continue;
        collider->sensor = true;
        collider->refit();
    }
}

void Object28::sink(float dt) {
    sinkTime += dt;
    float u = std::min(sinkTime / kSinkSeconds, 1.0f);
    eng::Vec3 drain = flushPoint();
    object().setWorldPosition({sinkFrom.x + (drain.x - sinkFrom.x) * u,
                               sinkFrom.y + (drain.y - sinkFrom.y) * u, sinkFrom.z});
    float s = sinkScale * (1 - u);
    object().setScale({s, s, 1});
    object().setRotation(object().rotation() + kSwirlDegreesPerSecond * dt);
    if (u >= 1) object().setActive(false);
}

eng::Vec3 Object28::pickPoint() {
    eng::Random& random = engine().random();
    int x = random.range(-2, 2);
    int y = random.range(0, 2);
    return {float(x), float(y), 0};
}

void Object28::headFor(eng::Vec3 point) {
    mVectorTarget = point;
    eng::Vec3 at = object().worldPosition();
    // Along the screen only: the depth of the object orders its drawing, not its swim.
    float dx = point.x - at.x, dy = point.y - at.y;
    float length = std::sqrt(dx * dx + dy * dy);
    mTimeUpdate = length / mSpeed;
    eng::Vec2 v =
        length > 0 ? eng::Vec2{dx / length * mSpeed, dy / length * mSpeed} : eng::Vec2{0, 0};
    if (mRigid) mRigid->setVelocity(v);
}
