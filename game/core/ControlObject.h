#pragma once
#include "engine/core/Math.h"

namespace eng {
struct Prefab;
struct Touch;
}  // namespace eng

// The reactions every puzzle shares: the touch burst, the win, the lose and a wrong try. Static
// only; the effect templates are loaded on the first level screen and kept for the run.
class ControlObject {
public:
    static const eng::Prefab* mTouch;
    static const eng::Prefab* mTouchUi;
    static const eng::Prefab* mLose;
    static const eng::Prefab* mWin;

    static void mLoadBegin();
    static void bornEffectTouch(eng::Vec3 mTouchPos);
    // The burst for a touch that began this frame: on an interface control it is made in the
    // control's own layer, so that a panel or an ad that opens over the control covers it.
    static void bornEffectPress(const eng::Touch& touch);
    static void bornEffectWins();
    static void bornEffectLose();
    // The level character's part in a wrong try: its oops pose, while the level is played.
    static void bornEffectWrong();
    static void reset();
};
