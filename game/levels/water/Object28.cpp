#include "game/levels/water/Object28.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/controllers/GamesScene8.h"

namespace {

constexpr eng::Vec3 kFlushedAway{6, 8, 0};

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
    c.validate([](Object28& o, eng::LoadContext& ctx) {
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

void Object28::onFrame(float dt) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    mTimeUpdate -= dt;
    if (mTimeUpdate > 0) return;
    headFor(ControlGames::inButton != 0 ? kFlushedAway : pickPoint());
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
