#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

class ClassInfo;
class Renderer;
struct View;

// Where a touch is, in each space the game works in.
struct Touch {
    Vec2 screen;  // target pixels, origin top left
    Vec2 canvas;  // interface canvas units, origin at the centre, y up
    Vec3 world;   // play field, z = 0
};

// Base of every component. The engine calls the hooks; behaviours never call each other's
// hooks. Handlers bound to buttons are plain public member functions.
//
// The hook contract, in the order of a frame (Engine::frame, engine/runtime/Engine.cpp; creation,
// starts and removals are engine/runtime/ObjectStore, touches engine/runtime/InputRouter, the
// physics hooks engine/runtime/PhysicsDispatch, screen changes engine/runtime/ScreenChanger):
// - onCreate: once, as soon as the component's object exists and every name of the screen (or
//   spawned prefab) it came with is resolved; every component of that load is created before
//   any starts. Only components of active objects are created; the others wait until theirs is
//   switched on.
// - onStart: once, before the component's first onFrame: at the start of the next frame, or
//   right after a spawn or a screen change that made it.
// - onTouchDown/Drag/Up/Cancel: at the start of a frame, for the events that came since the
//   last one, before any onFrame.
// - onFrame: once a frame for each started, enabled component of an active object; a component
//   made during this pass gets its first onFrame next frame.
// - beforePhysicsStep / afterPhysicsStep around each fixed step, then onContact, onSensorEnter
//   and onSensorExit for what the step touched.
// - onDestroy: at the end of the frame in which the component or its object was removed.
// Any hook may remove objects or components (engine().destroy, remove()): they read as gone at
// once (alive() is false, find skips them, no more hooks) and are freed at the end of the frame,
// after which every Ref to them reads null. Any hook may spawn: the copy is made and created on
// the spot and starts before the next onFrame pass. Any hook may open a screen (openScene): the
// change happens at the end of the frame, after removals, and the new screen starts at once.
class Behaviour {
public:
    virtual ~Behaviour() = default;

    GameObject& object() const { return *object_; }
    Engine& engine() const { return object_->engine(); }
    const ClassInfo* classInfo() const { return class_; }
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    // Alive, enabled, and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool removed() const { return removed_; }
    // Whether onCreate and onStart have run; a component removed on its own reads as not
    // created once its onDestroy ran.
    bool created() const { return created_; }
    bool started() const { return started_; }
    // Removes this component alone at the end of the frame; it gets no more callbacks.
    void remove();

    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onFrame(float dt) { (void)dt; }
    virtual void onTouchDown(const Touch&) {}
    virtual void onTouchDrag(const Touch&) {}
    virtual void onTouchUp(const Touch&) {}
    // The touch was taken over by an enclosing scroll view.
    virtual void onTouchCancel() {}
    virtual void onSensorEnter(GameObject& other) { (void)other; }
    virtual void onSensorExit(GameObject& other) { (void)other; }
    virtual void onContact(GameObject& other) { (void)other; }
    virtual void onDestroy() {}
    // Called after the object was switched active or inactive.
    virtual void onActiveChanged(bool active) { (void)active; }

    // Visual components draw themselves; sortingOrder() orders them inside their space.
    virtual bool isVisual() const { return false; }
    virtual void draw(Renderer&, const View&) {}
    virtual int sortingOrder() const { return 0; }
    // Interface touch targets answer whether a canvas point is theirs.
    virtual bool hitTest(Vec2 canvasPoint) const {
        (void)canvasPoint;
        return false;
    }

    // Physics components sync their bodies around each fixed step. The answer of isPhysics() may
    // change in onCreate and onDestroy only: the physics pass lists the components again then.
    virtual bool isPhysics() const { return false; }
    virtual void beforePhysicsStep() {}
    virtual void afterPhysicsStep() {}
    // A scroll view takes over a drag that began on one of its children.
    virtual bool takesOverDrags() const { return false; }
    // Interface components that clip their object's children give the clip in target pixels.
    virtual bool clipsChildren(const View&, RectF& screenRect) const {
        (void)screenRect;
        return false;
    }

    // Expires when this component is freed, so references held elsewhere (bindings) can tell.
    std::weak_ptr<const void> lifeToken() const { return life_; }
    // False for classes known to keep Behaviour's empty onFrame, which the frame pass skips.
    bool hasFrameHook() const { return frameHook_; }
    // False for classes known to keep both empty physics hooks; only the others can ever answer
    // isPhysics().
    bool hasPhysicsHooks() const { return physicsHooks_; }

    // Runs fn once after `seconds` of scaled time, unless the object is gone by then.
    void callLater(float seconds, std::function<void()> fn);
    // Runs step after firstDelay, then again after each wait it returns; a negative wait ends it.
    void startRoutine(std::function<float()> step, float firstDelay = 0);

private:
    friend class GameObject;
    friend class ObjectStore;
    friend class ClassRegistry;
    GameObject* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    bool enabled_ = true, removed_ = false, created_ = false, started_ = false;
    // Until the class is known, every hook may be defined.
    bool frameHook_ = true, physicsHooks_ = true;
    // Hooks T, or a base of T below Behaviour, defines.
    template <class T>
    void learnHooksOf() {
        frameHook_ = !std::is_same_v<decltype(&T::onFrame), decltype(&Behaviour::onFrame)>;
        physicsHooks_ =
            !std::is_same_v<decltype(&T::beforePhysicsStep),
                            decltype(&Behaviour::beforePhysicsStep)> ||
            !std::is_same_v<decltype(&T::afterPhysicsStep), decltype(&Behaviour::afterPhysicsStep)>;
    }
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

}  // namespace eng
