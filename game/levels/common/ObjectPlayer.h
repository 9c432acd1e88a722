#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "game/core/PlayerCharacter.h"

namespace eng {
class Animator;
}

// The level's character (tagged "p"): one of two idle poses, picked at random every 10 to 15
// seconds, until the win shows the win pose for good. A wrong try shows the oops pose for a
// moment, then the idle pose it interrupted. Its Animator's parameter "a" selects the pose:
// 0 and 1 idle, 2 win, 3 oops.
class ObjectPlayer : public eng::Behaviour, public PlayerCharacter {
public:
    static constexpr int kWinPose = 2;
    static constexpr int kOopsPose = 3;
    static constexpr float kOopsSeconds = 1.0f;
    static constexpr float kMinIdle = 10, kMaxIdle = 15;

    static void describe(eng::ClassBuilder<ObjectPlayer>& c);

    void setWinForGames() override;
    void setWrongForGames() override;
    bool won() const { return isWin; }
    bool oops() const { return timeOops > 0; }
    float timeToNextPose() const { return timeUpdateAnimation; }

    void onCreate() override;
    void onFrame(float dt) override;

private:
    void pickIdlePose();

    eng::Ref<eng::Animator> mAni;
    bool isWin = false;
    float timeUpdateAnimation = 0;
    float timeOops = 0;
    int idlePose = 0;
};
