#pragma once
#include "engine/core/ClassRegistry.h"

namespace eng {

class AudioSource;
class Label;

// Runs the engine's sandbox screen, where every engine piece can be looked at together:
// bursts on touches, a ball to drop into a goal, music to mute.
class SandboxDirector : public Behaviour {
public:
    Ref<AudioSource> music;
    Ref<AudioSource> sound;
    Ref<Label> status;
    Ref<GameObject> ball;
    std::string burstPrefab = "Prefabs/SandboxBurst";

    static void describe(ClassBuilder<SandboxDirector>& c);

    void btnDrop();
    void btnMusic();
    void goalReached();
    int goals() const { return goals_; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    void showStatus();
    int goals_ = 0, drops_ = 0;
};

// The goal zone: a sensor that tells the director when the ball enters it.
class SandboxGoal : public Behaviour {
public:
    Ref<SandboxDirector> director;
    static void describe(ClassBuilder<SandboxGoal>& c);
    void onSensorEnter(GameObject& other) override;
};

}  // namespace eng
