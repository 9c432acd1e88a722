#pragma once
#include "engine/core/ClassRegistry.h"

namespace eng {

// A column taller than its box, dragged up and down by the finger inside the box and clipped
// to it: `content` moves from its start position up by at most contentHeight - the box height.
class ScrollColumn : public Behaviour {
public:
    Ref<GameObject> content;
    float contentHeight = 0;

    float offset() const { return offset_; }
    float maxOffset() const;
    void scrollTo(float offset);

    void onStart() override;
    void onTouchDown(const Touch& t) override;
    void onTouchDrag(const Touch& t) override;
    bool hitTest(Vec2 canvasPoint) const override;
    bool takesOverDrags() const override { return true; }
    bool clipsChildren(const View& v, RectF& screenRect) const override;

private:
    float offset_ = 0, startY_ = 0, dragStartY_ = 0, dragStartOffset_ = 0;
};

}  // namespace eng
