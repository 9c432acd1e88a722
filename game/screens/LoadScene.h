#pragma once
#include <cstdint>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
}

// The first screen: reads the stored progress one item per frame, then opens the level map in
// its 21st frame. Its progress bar fills over those frames.
class LoadScene : public eng::Behaviour {
public:
    static constexpr int32_t LOAD_FRAMES = 21;

    eng::Ref<eng::Image> mImgProgress;

    static void describe(eng::ClassBuilder<LoadScene>& c);
    int32_t inLoad() const { return mInLoad; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    void showProgress();
    int32_t mInLoad = 0;
};
