#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"

// The flush handle. The first touch while playing flushes (sound, handle down -15 degrees,
// inButton 1, an optional water spout shown) and the level is won 6 s later; the countdown
// runs on in every game status, on the scaled clock.
class Object28Touch : public eng::Behaviour {
public:
    static constexpr float kSecondsToWin = 6;

    eng::Ref<eng::GameObject> mFlush;  // shown by the flush; may be left out

    static void describe(eng::ClassBuilder<Object28Touch>& c);

    bool flushed() const { return !isTouch; }
    float secondsToWin() const { return timeCountWin; }

    void onStart() override;
    void onFrame(float dt) override;
    void onTouchDown(const eng::Touch& t) override;

private:
    bool isTouch = true;
    float timeCountWin = 0;
};
