#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {

// A control that calls its bound handlers when a touch that began on it ends on it.
class Button : public Behaviour {
public:
    std::vector<Binding> onClick;
    bool interactable = true;
    Vec2 size;  // touch rectangle; 0: the object's rectangle
    float pressScale = 0.92f;

    static void describe(ClassBuilder<Button>& c);

    // Calls the bound handlers as a press would.
    void click();
    bool pressed() const { return pressed_; }
    // The size the button has when no finger squeezes it; setting it while pressed keeps the
    // squeeze, and the release goes back to it.
    Vec3 restingScale() const;
    void setRestingScale(Vec3 s);

    bool hitTest(Vec2 canvasPoint) const override;
    void onTouchDown(const Touch& t) override;
    void onTouchUp(const Touch& t) override;
    void onTouchCancel() override;
    void onDestroy() override;

private:
    Vec2 touchSize() const;
    bool contains(const Touch& t) const;
    void release();
    bool pressed_ = false;
    Vec3 restScale_;
};

// Makes an interface object receive touch hooks over its rectangle, without being a button.
class TouchArea : public Behaviour {
public:
    Vec2 size;
    static void describe(ClassBuilder<TouchArea>& c);
    bool hitTest(Vec2 canvasPoint) const override;
};

}  // namespace eng
