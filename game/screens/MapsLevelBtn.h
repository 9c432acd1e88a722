#pragma once
#include <cstdint>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

// One level button of the map: shows its level's number and stored state when it starts, and
// opens the level when it has been reached.
class MapsLevelBtn : public eng::Behaviour {
public:
    eng::Ref<eng::Label> mText;
    eng::Ref<eng::Image> mIcValues;

    static void describe(eng::ClassBuilder<MapsLevelBtn>& c);

    void setIDButton(int inB) { inButton = inB; }
    int32_t idButton() const { return inButton; }
    void btnButton();

    void onStart() override;

private:
    int32_t inButton = 0;
};
