#pragma once
#include "engine/core/ClassRegistry.h"

namespace eng {
class ScrollView;
}

// The look of a page arrow of the level map: disabled while there is no page in its direction.
class MapsPageArrow : public eng::Behaviour {
public:
    eng::Ref<eng::ScrollView> mScroll;
    int inStep = 1;  // -1 for the arrow to the previous page

    static void describe(eng::ClassBuilder<MapsPageArrow>& c);
    bool hasPage() const;

    void onStart() override { onFrame(0); }
    void onFrame(float dt) override;
};
