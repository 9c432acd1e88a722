/*
 * Pairs a string with a component type, one add call per type, in the registry the caller passes
 * in, and keeps no state of its own. The strings are separate literals that happen to be spelled
 * like the types, so renaming a type leaves its entry under the old string.
 */
#include "engine/runtime/EngineClasses.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/sandbox/SandboxDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/ErrorScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"

namespace eng {

void registerEngineClasses(ClassRegistry& r) {
    r.add<Image>("Image");
    r.add<Label>("Label");
    r.add<Outline>("Outline");
    r.add<ColorRect>("ColorRect");
    r.add<Button>("Button");
    // Declared, like SandboxGoal and ErrorScreenLeave below, by a header above that carries
    // another name.
    r.add<TouchArea>("TouchArea");
    r.add<ScrollView>("ScrollView");
    r.add<RigidBody>("RigidBody");
    r.add<CircleCollider>("CircleCollider");
    r.add<BoxCollider>("BoxCollider");
    r.add<PolygonCollider>("PolygonCollider");
    r.add<HingeJoint>("HingeJoint");
    r.add<Animator>("Animator");
    r.add<ParticleEmitter>("ParticleEmitter");
    r.add<AudioSource>("AudioSource");
    r.add<SandboxDirector>("SandboxDirector");
    r.add<SandboxGoal>("SandboxGoal");
    r.add<ErrorScreenLeave>("ErrorScreenLeave");
}

}  // namespace eng
