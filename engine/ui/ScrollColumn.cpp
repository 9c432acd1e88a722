/*
 * Keeps a scroll offset between zero and the part of the content that overflows the box, and
 * places the content at its start height plus that offset. onStart must record the start height
 * before any scrolling.
 */
#include "engine/ui/ScrollColumn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ScreenQuad.h"

namespace eng {

float ScrollColumn::maxOffset() const {
    return std::max(0.0f, contentHeight - objectRectSize(object()).y);
}

void ScrollColumn::scrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    if (!content) return;
    Vec3 p = content->position();
    content->setPosition({p.x, startY_ + offset_, p.z});
}

void ScrollColumn::onStart() {
    if (content) startY_ = content->position().y;
}

void ScrollColumn::onTouchDown(const Touch& t) {
    dragStartY_ = t.canvas.y;
    dragStartOffset_ = offset_;
}

void ScrollColumn::onTouchDrag(const Touch& t) {
    // Measured from touch down, not added up per event: offset 20 dragged from y 100 to 150 gives
    // 70.
    scrollTo(dragStartOffset_ + (t.canvas.y - dragStartY_));
}

bool ScrollColumn::hitTest(Vec2 canvasPoint) const {
    return uiRectContains(object(), canvasPoint);
}

bool ScrollColumn::clipsChildren(const View& v, RectF& screenRect) const {
    return objectRectOnScreen(object(), v, screenRect);
}

}  // namespace eng
