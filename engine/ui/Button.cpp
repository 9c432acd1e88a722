/*
 * Carries a press from touch down to touch up: the object is squeezed while held, put back on
 * release, and the bound handlers run if the finger lifts inside. `pressed_` says whether
 * `restScale_` holds a scale to go back to, so the release paths go through release(). Targets are
 * tested in the object's own space, using the explicit size or else the object's rectangle.
 */
#include "engine/ui/Button.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/ScreenQuad.h"

namespace eng {

void Button::describe(ClassBuilder<Button>& c) {
    c.field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("size", &Button::size)
        .field("pressScale", &Button::pressScale);
}

Vec2 Button::touchSize() const {
    if (size.x > 0 && size.y > 0) return size;
    return objectRectSize(object());
}

bool Button::hitTest(Vec2 canvasPoint) const {
    return object().space() == Space::Ui && insideLocalRect(object(), canvasPoint, touchSize());
}

bool Button::contains(const Touch& t) const {
    Vec2 p = object().space() == Space::Ui ? t.canvas : t.world.xy();
    return insideLocalRect(object(), p, touchSize());
}

void Button::onTouchDown(const Touch&) {
    if (!interactable || pressed_) return;
    pressed_ = true;
    restScale_ = object().scale();
    object().setScale(restScale_ * pressScale);
}

Vec3 Button::restingScale() const {
    return pressed_ ? restScale_ : object().scale();
}

void Button::setRestingScale(Vec3 s) {
    if (!pressed_) {
        object().setScale(s);
        return;
    }
    restScale_ = s;
    object().setScale(s * pressScale);
}

void Button::release() {
    // Without this check, a cancel or destroy that comes with no press would overwrite the current
    // scale with an old `restScale_`.
    if (!pressed_) return;
    pressed_ = false;
    object().setScale(restScale_);
}

void Button::onTouchUp(const Touch& t) {
    if (!pressed_) return;
    release();
    // The scale is restored first, so the finger is tested against the full rectangle: a 100 wide
    // button squeezed to 0.92 would cover only 92.
    if (interactable && contains(t)) click();
}

void Button::onTouchCancel() {
    release();
}

void Button::onDestroy() {
    release();
}

void Button::click() {
    // A handler may remove this button or switch screens; the list is copied first.
    std::vector<Binding> calls = onClick;
    for (auto& b : calls) b.invoke();
}

void TouchArea::describe(ClassBuilder<TouchArea>& c) {
    c.field("size", &TouchArea::size);
}

bool TouchArea::hitTest(Vec2 canvasPoint) const {
    Vec2 s = size.x > 0 ? size : objectRectSize(object());
    return object().space() == Space::Ui && insideLocalRect(object(), canvasPoint, s);
}

}  // namespace eng
