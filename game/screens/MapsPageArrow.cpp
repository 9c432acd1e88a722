/*
 * Tints its own image by whether the paged view has a page one step further in the arrow's
 * direction. The colour is worked out anew every frame, so it follows the view however the page
 * was changed.
 */
#include "game/screens/MapsPageArrow.h"

#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace {
// The style's disabled look.
constexpr eng::Color kEnabled{255, 255, 255, 255};
constexpr eng::Color kDisabled{170, 170, 170, 150};
}  // namespace

void MapsPageArrow::describe(eng::ClassBuilder<MapsPageArrow>& c) {
    c.field("mScroll", &MapsPageArrow::mScroll)
        .field("inStep", &MapsPageArrow::inStep)
        .validate([](MapsPageArrow& a, eng::LoadContext& ctx) {
            if (!a.mScroll) {
                eng::LoadContext::At at(ctx, "mScroll");
                ctx.error("the arrow needs the paged view it steps");
            }
            if (a.inStep != 1 && a.inStep != -1) {
                eng::LoadContext::At at(ctx, "inStep");
                ctx.error("expected 1 or -1");
            }
        });
}

bool MapsPageArrow::hasPage() const {
    // With three pages and target 2, step 1 gives 3 and no page, while step -1 gives page 1.
    // mScroll is used unchecked because the validator requires it.
    int next = mScroll->targetPage() + inStep;
    return next >= 0 && next < mScroll->pageCount;
}

void MapsPageArrow::onFrame(float) {
    if (auto* img = object().get<eng::Image>()) img->color = hasPage() ? kEnabled : kDisabled;
}
