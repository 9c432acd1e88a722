#pragma once
#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
}

// A card that turns over when its button is pressed at rest while playing: it narrows to
// nothing, shows its other face ("Lv1/37_0" on the first turn, "Lv1/37_1" on the next, and so
// on) and widens back, mSpeedScale of its width a second. A turn under way ends in every game
// status. The card's own scale belongs to it; its button sits on an object of its own.
class Object37 : public eng::Behaviour {
public:
    static constexpr const char* kFace0 = "Lv1/37_0";
    static constexpr const char* kFace1 = "Lv1/37_1";

    static void describe(eng::ClassBuilder<Object37>& c);

    void buttonGames();
    int phase() const { return inStatus; }
    float width() const { return mScaleDx; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    eng::Image* face() const;

    int inStatus = 0;
    float mScaleDx = 1;
    float mSpeedScale = 2;
};
