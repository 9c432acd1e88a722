/*
 * Turns pointer events into touch hooks on components and keeps the Input state in step with them.
 * A press is hit-tested once and the object found is captured; moves and the release then go to
 * it, whatever lies under the pointer by that time. During a move, an ancestor that takes over
 * drags can become the captured object instead.
 */
#include "engine/runtime/InputRouter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/View.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/DrawOrder.h"

namespace eng {
namespace {
// How far a finger may wander on a button inside a scroll view before the view takes over.
constexpr float kDragSlopCanvas = 12.0f;

// Reaches only components that are active and started. The size is read anew on each turn, so a
// hook may add components to the object while the loop runs.
template <class Hook>
void send(GameObject* o, Hook hook) {
    if (!o || !o->alive()) return;
    auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Behaviour* b = comps[i].get();
        if (b->isActiveAndEnabled() && b->started()) hook(b);
    }
}
}  // namespace

Touch InputRouter::touchAt(Vec2 screen) const {
    Touch t;
    t.screen = screen;
    t.canvas = view_.fromScreen(Space::Ui, screen);
    Vec2 w = view_.fromScreen(Space::World, screen);
    t.world = {w.x, w.y, 0};
    return t;
}

void InputRouter::route(const PointerEvent& e, const PhysicsWorld& physics) {
    Touch t = touchAt(e.position);
    switch (e.type) {
        case PointerEvent::Type::Down:
            input_.began_ = input_.down_ = true;
            input_.touch_ = t;
            downScreen_ = e.position;
            captured_ = hitTest(e.position, physics);
            send(captured_, [&](Behaviour* b) { b->onTouchDown(t); });
            break;
        case PointerEvent::Type::Move: {
            // Moves without a press, such as a hovering mouse, change nothing.
            if (!input_.down_) break;
            input_.touch_ = t;
            if (!captured_ || !captured_->alive()) break;
            bool takes = false;
            for (auto& c : captured_->components()) takes |= c->takesOverDrags();
            // Measured straight from the press point and converted to canvas units: at a scale of
            // 2, 30 screen pixels are 15 units and pass the limit of 12, while 20 pixels are 10
            // and do not.
            float moved = (e.position - downScreen_).length() / view_.canvasScale();
            if (!takes && moved > kDragSlopCanvas) {
                for (GameObject* p = captured_->parent(); p; p = p->parent()) {
                    bool owner = false;
                    for (auto& c : p->components())
                        owner |= c->takesOverDrags() && c->isActiveAndEnabled();
                    if (!owner) continue;
                    send(captured_, [&](Behaviour* b) { b->onTouchCancel(); });
                    captured_ = p;
                    // The new owner is told of a press at the original point and then gets the
                    // current drag below, so it sees the whole movement and not just the part
                    // after the handover.
                    Touch down = touchAt(downScreen_);
                    send(captured_, [&](Behaviour* b) { b->onTouchDown(down); });
                    break;
                }
            }
            send(captured_, [&](Behaviour* b) { b->onTouchDrag(t); });
            break;
        }
        case PointerEvent::Type::Up:
            if (!input_.down_) break;
            input_.down_ = false;
            input_.ended_ = true;
            input_.touch_ = t;
            send(captured_, [&](Behaviour* b) { b->onTouchUp(t); });
            captured_ = nullptr;
            break;
    }
}

GameObject* InputRouter::hitTest(Vec2 screen, const PhysicsWorld& physics) const {
    auto ui = order_.ui();
    Vec2 canvas = view_.fromScreen(Space::Ui, screen);
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        // The clip is compared in screen coordinates, whereas the component's own test takes
        // canvas coordinates.
        if (it->clipped && !it->clip.contains(screen)) continue;
        Behaviour* b = it->component;
        if (b->isActiveAndEnabled() && b->hitTest(canvas)) return &b->object();
    }
    Vec2 w = view_.fromScreen(Space::World, screen);
    GameObject* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    for (void* user : physics.queryPoint(w)) {
        auto* b = static_cast<Behaviour*>(user);
        if (!b || !b->isActiveAndEnabled()) continue;
        if (auto* col = dynamic_cast<Collider*>(b); col && !col->touchable) continue;
        GameObject* o = &b->object();
        int order = DrawOrder::sortKey(*o);
        float z = o->worldPosition().z;
        // The higher sort key wins, then the smaller z, then the larger id. With equal keys, z 0
        // beats z 1; with equal z too, id 12 beats id 7. The result so does not depend on the
        // order in which the physics query lists its hits.
        bool better = !best || order > bestOrder || (order == bestOrder && z < bestZ) ||
                      (order == bestOrder && z == bestZ && o->id() > best->id());
        if (better) {
            best = o;
            bestOrder = order;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace eng
