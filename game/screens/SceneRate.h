#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

// The rating prompt. The first three stars thank the player on the spot; a higher star opens
// the game's store page and goes on to the next level. Either answer is stored for good, and
// only the first star pressed on the screen counts. The leave button goes on without storing.
class SceneRate : public eng::Behaviour {
public:
    static constexpr int STARS_THANKED = 3;

    eng::Ref<eng::Label> mText;
    eng::Ref<eng::Label> mTextButton;
    std::vector<eng::Ref<eng::Image>> arrImgStar;
    const eng::Sprite* mSpriteOn = nullptr;

    static void describe(eng::ClassBuilder<SceneRate>& c);

    void btnStar(int inStar);
    void btnCancel();
    void sendThanks(int mStar);
    void sendRate();

    bool chosen() const { return isChoose; }

private:
    bool isChoose = false;
};
