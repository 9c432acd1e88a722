#pragma once
#include "engine/core/Math.h"

namespace eng {
struct Prefab;
}

// The three reactions every puzzle shares: the touch burst, the win and the lose. Static only;
// the effect templates are loaded on the first level screen and kept for the run.
class ControlObject {
public:
    static const eng::Prefab* mTouch;
    static const eng::Prefab* mLose;
    static const eng::Prefab* mWin;

    static void mLoadBegin();
    static void bornEffectTouch(eng::Vec3 mTouchPos);
    static void bornEffectWins();
    static void bornEffectLose();
    static void reset();
};
