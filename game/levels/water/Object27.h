#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The hot-water tap. One touch while playing turns it (-45 degrees) and runs the water: the
// stream shows after 0.5 s, steam rises from the basin at 1 s, and from 2 s the answer fades in
// over 3 s. The steps run on the scaled clock, so a help panel slows them without losing any.
class Object27 : public eng::Behaviour {
public:
    static constexpr float kFadeSeconds = 3;

    eng::Ref<eng::Image> mAnswer;      // transparent until the steam shows it
    eng::Ref<eng::GameObject> mSmoke;  // template of the steam, kept hidden
    eng::Ref<eng::GameObject> mWater;  // the stream, hidden until the water runs

    static void describe(eng::ClassBuilder<Object27>& c);

    void setActiveWater();
    void setActiveSmoke();
    void setActiveAnswer();
    float fadeDone() const { return mAnpha; }

    void onStart() override;
    void onFrame(float dt) override;
    void onTouchDown(const eng::Touch& t) override;

private:
    bool isUpdateAnswer = false;
    float mAnpha = 0;
};
