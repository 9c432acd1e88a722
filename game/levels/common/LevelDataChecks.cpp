/*
 * Checks called while data loads: each one looks at loaded values or at an object's components and
 * passes what is wrong to the LoadContext, leaving the data itself unchanged.
 */
#include "game/levels/common/LevelDataChecks.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void refuseEntriesOutside(const std::vector<int>& values, int lo, int hi, const std::string& what,
                          eng::LoadContext& ctx) {
    // Both bounds are allowed: with lo 0 and hi 9, entries 0 and 9 pass while -1 and 10 are
    // reported by index. An empty list reports nothing, so a caller that needs entries checks the
    // size itself.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] < lo || values[i] > hi)
            ctx.error("entry " + std::to_string(i) + " is " + std::to_string(values[i]) + ", " +
                      what + " must be " + std::to_string(lo) + " to " + std::to_string(hi));
}

void refuseWithoutTouchArea(const eng::GameObject& object, eng::LoadContext& ctx) {
    // One touchable collider is enough, so the search stops at the first.
    for (auto* c : object.getAll<eng::Collider>())
        if (c->touchable) return;
    if (object.get<eng::TouchArea>() || object.get<eng::Button>()) return;
    if (auto* img = object.get<eng::Image>(); img && img->raycast) return;
    ctx.error("the object needs a touch area (a touchable collider, a TouchArea or a Button)");
}

void refuseWithoutBody(const eng::GameObject& object, const std::string& field,
                       eng::LoadContext& ctx) {
    if (object.get<eng::RigidBody>()) return;
    // Names the field for the error below.
    eng::LoadContext::At at(ctx, field);
    ctx.error("the object needs a RigidBody, which this behaviour moves");
}
