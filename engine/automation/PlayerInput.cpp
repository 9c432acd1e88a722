/*
 * Converts between reference and screen pixels by way of the interface canvas, finds shown
 * objects, and hands pointer events to the engine.
 */
#include "engine/automation/PlayerInput.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"

namespace eng {

Vec2 PlayerInput::referenceToScreen(Vec2 ref) const {
    // The canvas has its origin at the centre and y up, so reference (640, 360) becomes (0, 0) and
    // (0, 0) becomes (-640, 360).
    return engine_.view().toScreen(Space::Ui, {ref.x - 640.0f, 360.0f - ref.y});
}

Vec2 PlayerInput::screenToReference(Vec2 screen) const {
    Vec2 c = engine_.view().fromScreen(Space::Ui, screen);
    return {c.x + 640.0f, 360.0f - c.y};
}

GameObject* PlayerInput::shownObject(const std::string& name) const {
    for (GameObject* o : engine_.objects())
        if (o->alive() && o->activeInHierarchy() && o->name() == name) return o;
    return nullptr;
}

Vec2 PlayerInput::centreOnScreen(const GameObject& o) const {
    Vec2 local{};
    // The offset is local, so it turns and scales with the object; without a collider the object's
    // origin is used.
    if (auto* c = o.get<Collider>()) local = c->offset;
    Vec2 p = o.worldMatrix().apply(local);
    return engine_.view().toScreen(o.space(), p);
}

void PlayerInput::down(Vec2 s) {
    engine_.injectPointer({PointerEvent::Type::Down, s});
}
void PlayerInput::move(Vec2 s) {
    engine_.injectPointer({PointerEvent::Type::Move, s});
}
void PlayerInput::up(Vec2 s) {
    engine_.injectPointer({PointerEvent::Type::Up, s});
}

}  // namespace eng
