/*
 * Slides a strip of pages sideways under the finger and eases it to a whole page on release.
 * `offset_` is the strip's x, zero or negative within the page range, and is written by dragging,
 * by the animation or by a direct jump; apply() then moves the content. setPage is where each move
 * starts, and onFrame finishes animated ones.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenQuad.h"

namespace eng {
namespace {
constexpr float kLongSwipe = 0.2f;     // of a page
constexpr float kFlickSpeed = 900.0f;  // canvas units per second
}  // namespace

void ScrollView::describe(ClassBuilder<ScrollView>& c) {
    c.field("content", &ScrollView::content)
        .field("pageCount", &ScrollView::pageCount)
        .field("pageWidth", &ScrollView::pageWidth)
        .field("startPage", &ScrollView::startPage)
        .field("dots", &ScrollView::dots)
        .field("dotOn", &ScrollView::dotOn)
        .field("dotOff", &ScrollView::dotOff)
        .field("snapSeconds", &ScrollView::snapSeconds)
        .handler("nextPage", &ScrollView::nextPage)
        .handler("prevPage", &ScrollView::prevPage)
        .handler("showPage", &ScrollView::showPage, 0, 63);
}

float ScrollView::width() const {
    return pageWidth > 0 ? pageWidth : object().size().x;
}

void ScrollView::onStart() {
    setPage(startPage, false);
}

bool ScrollView::settled() const {
    return !dragging_ && anim_ >= 1;
}

void ScrollView::setPage(int p, bool animate) {
    // The inner max keeps the range valid with no pages, and the clamp lets callers ask for one
    // page past either end.
    p = std::clamp(p, 0, std::max(0, pageCount - 1));
    target_ = p;
    // Starting from the current offset lets a new move take over from a drag or a half-finished
    // slide without a jump.
    from_ = offset_;
    anim_ = animate ? 0 : 1;
    if (!animate) {
        offset_ = -p * width();
        page_ = p;
    }
    apply();
    updateDots();
}

void ScrollView::apply() {
    if (!content) return;
    Vec3 pos = content->position();
    content->setPosition({offset_, pos.y, pos.z});
}

void ScrollView::updateDots() {
    for (size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        // Follows the target, so the dots change when a slide begins, while `page_` changes when
        // it ends.
        bool on = int(i) == target_;
        const Sprite* s = on ? dotOn : dotOff;
        if (s) dots[i]->sprite = s;
        // An unlit dot without a sprite of its own is dimmed instead.
        dots[i]->color.a = on || s ? 255 : 110;
    }
}

void ScrollView::onFrame(float) {
    if (dragging_ || anim_ >= 1) return;
    // Interface motion keeps real time even while the game clock is slowed.
    float dt = engine().time().unscaledDelta;
    // The floor of 0.01 avoids dividing by zero when `snapSeconds` is 0.
    anim_ = std::min(1.0f, anim_ + dt / std::max(0.01f, snapSeconds));
    float k = 1 - (1 - anim_) * (1 - anim_) * (1 - anim_);  // ease out
    // Halfway through, `k` is 0.875: from 0 to page 1 at width 800 the strip is already at -700.
    offset_ = from_ + (-target_ * width() - from_) * k;
    if (anim_ >= 1) page_ = target_;
    apply();
}

void ScrollView::onTouchDown(const Touch& t) {
    dragging_ = true;
    dragStartX_ = t.canvas.x;
    dragStartOffset_ = offset_;
    dragStartTime_ = engine().time().unscaledNow;
}

void ScrollView::onTouchDrag(const Touch& t) {
    if (!dragging_) return;
    float d = t.canvas.x - dragStartX_;
    float minOff = -(pageCount - 1) * width();
    float o = dragStartOffset_ + d;
    // Past either end the page follows the finger at a third of the distance.
    if (o > 0) o /= 3;
    // With three pages 800 wide the limit is -1600, so a raw offset of -1900 shows as -1700.
    if (o < minOff) o = minOff + (o - minOff) / 3;
    offset_ = o;
    apply();
}

void ScrollView::onTouchUp(const Touch& t) {
    if (!dragging_) return;
    dragging_ = false;
    float d = t.canvas.x - dragStartX_;
    double secs = std::max(1e-3, engine().time().unscaledNow - dragStartTime_);
    float speed = float(std::fabs(d) / secs);
    // The page nearest to where the drag began, which may be mid-slide: -700 at width 800 rounds
    // to page 1.
    int start = int(std::lround(-dragStartOffset_ / std::max(1.0f, width())));
    int next = start;
    if (std::fabs(d) > kLongSwipe * width() || (speed > kFlickSpeed && std::fabs(d) > 20))
        next = start + (d < 0 ? 1 : -1);
    // Also run when the page stays the same, since this is what springs the strip back.
    setPage(next, true);
}

bool ScrollView::hitTest(Vec2 canvasPoint) const {
    return uiRectContains(object(), canvasPoint);
}

bool ScrollView::clipsChildren(const View& v, RectF& screenRect) const {
    return objectRectOnScreen(object(), v, screenRect);
}

}  // namespace eng
