#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {

class Image;

// Pages laid side by side in `content` (page i at x = i * pageWidth); the player swipes
// between them and the view snaps to whole pages. A short swipe springs back to the page it
// started on; one longer than a fifth of a page, or a quick flick, moves one page on.
class ScrollView : public Behaviour {
public:
    Ref<GameObject> content;
    int pageCount = 1;
    float pageWidth = 0;  // 0: the object's width
    int startPage = 0;
    std::vector<Ref<Image>> dots;  // page indicators, lit for the page shown
    const Sprite* dotOn = nullptr;
    const Sprite* dotOff = nullptr;
    float snapSeconds = 0.25f;

    static void describe(ClassBuilder<ScrollView>& c);

    int page() const { return page_; }
    // The page the view is moving to or resting on.
    int targetPage() const { return target_; }
    void setPage(int page, bool animate);
    void nextPage() { setPage(target_ + 1, true); }
    void prevPage() { setPage(target_ - 1, true); }
    void showPage(int page) { setPage(page, true); }
    float offset() const { return offset_; }
    bool settled() const;

    void onStart() override;
    void onFrame(float dt) override;
    void onTouchDown(const Touch& t) override;
    void onTouchDrag(const Touch& t) override;
    void onTouchUp(const Touch& t) override;
    bool hitTest(Vec2 canvasPoint) const override;
    bool takesOverDrags() const override { return true; }
    bool clipsChildren(const View& v, RectF& screenRect) const override;

private:
    float width() const;
    void apply();
    void updateDots();
    int page_ = 0, target_ = 0;
    float offset_ = 0, from_ = 0, anim_ = 1;
    bool dragging_ = false;
    float dragStartX_ = 0, dragStartOffset_ = 0;
    double dragStartTime_ = 0;
};

}  // namespace eng
