#pragma once
#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

// Wins the level on the first frame of play on which an image shows a given picture: for
// puzzles that show their end in a picture and declare no win themselves.
class ObjectSpriteWin : public eng::Behaviour {
public:
    eng::Ref<eng::Image> mImage;           // the image to watch
    const eng::Sprite* mSprite = nullptr;  // the picture that means solved

    static void describe(eng::ClassBuilder<ObjectSpriteWin>& c);

    void onFrame(float dt) override;
};
