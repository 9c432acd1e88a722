#pragma once
#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace eng {

class DrawOrder;
class GameObject;
class PhysicsWorld;
struct View;

// Sends each pointer event to the object it concerns: a touch goes down on what lies in front
// at that point (the interface, then the play field), and that object keeps the drag and the
// release unless a scroll view around it takes the drag over.
class InputRouter {
public:
    InputRouter(const DrawOrder& order, const View& view) : order_(order), view_(view) {}

    // Forgets which edges the last frame saw; called before a frame's events.
    void newFrame() { input_.began_ = input_.ended_ = false; }
    void route(const PointerEvent& e, const PhysicsWorld& physics);
    // The front-most object that takes touches at a point, or null.
    GameObject* hitTest(Vec2 screen, const PhysicsWorld& physics) const;
    Touch touchAt(Vec2 screen) const;

    const Input& input() const { return input_; }
    // The object the current or last touch went down on; null when it hit nothing.
    GameObject* target() const { return captured_; }
    // Called before an object is freed, so no touch is sent to it afterwards.
    void forget(const GameObject& o) {
        if (captured_ == &o) captured_ = nullptr;
    }

private:
    const DrawOrder& order_;
    const View& view_;
    Input input_;
    GameObject* captured_ = nullptr;
    Vec2 downScreen_;
};

}  // namespace eng
