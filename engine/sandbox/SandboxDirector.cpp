/*
 * Counts ball drops and goals and rewrites one status label after each button press or goal.
 * SandboxGoal's sensor reports to the director through goalReached(), while the button handlers
 * act on the ball and the music directly. Each object reference is tested before use, so a scene
 * that leaves some unset still runs the rest.
 */
#include "engine/sandbox/SandboxDirector.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Label.h"

namespace eng {

void SandboxDirector::describe(ClassBuilder<SandboxDirector>& c) {
    c.field("music", &SandboxDirector::music)
        .field("sound", &SandboxDirector::sound)
        .field("status", &SandboxDirector::status)
        .field("ball", &SandboxDirector::ball)
        .field("burstPrefab", &SandboxDirector::burstPrefab)
        .handler("btnDrop", &SandboxDirector::btnDrop)
        .handler("btnMusic", &SandboxDirector::btnMusic)
        .usesPrefab("Prefabs/SandboxBurst");
}

void SandboxDirector::onStart() {
    showStatus();
}

void SandboxDirector::onFrame(float) {
    if (engine().input().touchBegan()) engine().spawn(burstPrefab, engine().input().touch().world);
}

void SandboxDirector::btnDrop() {
    if (sound) sound->playOneShot("button");
    if (!ball) return;
    ball->setPosition({-5.5f, 3.2f, 0});
    ball->setRotation(0);
    // Moving the ball leaves its body's motion as it was, so both velocities are cleared;
    // otherwise it would leave the drop point with its old speed and spin.
    if (auto* rb = ball->get<RigidBody>()) {
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
    }
    // A ball without a RigidBody still counts as dropped; an unset ball does not.
    ++drops_;
    showStatus();
}

void SandboxDirector::btnMusic() {
    if (sound) sound->playOneShot("button");
    if (music) music->setMute(!music->isMuted());
    showStatus();
}

void SandboxDirector::goalReached() {
    ++goals_;
    if (sound) sound->playOneShot("pass");
    showStatus();
}

void SandboxDirector::showStatus() {
    if (!status) return;
    status->setText("Drops: " + std::to_string(drops_) + "   Goals: " + std::to_string(goals_) +
                    "\nMusic: " + (music && music->isMuted() ? "muted" : "playing"));
}

void SandboxGoal::describe(ClassBuilder<SandboxGoal>& c) {
    c.field("director", &SandboxGoal::director);
}

void SandboxGoal::onSensorEnter(GameObject& other) {
    if (director && other.tag() == "ball") director->goalReached();
}

}  // namespace eng
