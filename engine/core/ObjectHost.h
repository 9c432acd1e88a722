#pragma once
#include <cstdint>
#include <string>

namespace eng {

class Behaviour;
class ClassRegistry;
class Engine;
class GameObject;
class Resources;
class Scheduler;
struct View;
enum class Space;
struct Time;

// What objects, components and the screen loader need of whatever runs them. The engine is the
// one host; core reaches it through this, so core stays below the runtime.
class ObjectHost {
public:
    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;

    // Game code reaches the whole engine through its objects and components.
    Engine& engine() const { return engine_; }
    // Interface transforms read this per object per frame: a plain read, not a virtual call.
    const View& view() const { return view_; }

    // Loading and set-up paths, not the per-frame ones.
    virtual GameObject* createObject(const std::string& name, GameObject* parent, Space space) = 0;
    virtual GameObject* find(const std::string& name) const = 0;
    virtual Resources& resources() = 0;
    virtual const ClassRegistry& classes() const = 0;
    virtual Scheduler& scheduler() = 0;
    virtual Time& time() = 0;

    // Objects and components report their changes here, so the host keeps its lists.
    virtual void registerComponent(Behaviour* b) = 0;
    virtual void componentRemoved(Behaviour* b) = 0;
    virtual void activeChanged(GameObject* o) = 0;

    // Counts the changes of every object's transform, so that a pass that only follows moves
    // can tell there were none since it last ran.
    uint64_t transformChanges() const { return transformChanges_; }
    void noteTransformChange() { ++transformChanges_; }

protected:
    // view may be a member of the host not yet built: it is only bound here.
    ObjectHost(Engine& engine, const View& view) : engine_(engine), view_(view) {}
    ~ObjectHost() = default;

private:
    Engine& engine_;
    const View& view_;
    uint64_t transformChanges_ = 0;
};

}  // namespace eng
