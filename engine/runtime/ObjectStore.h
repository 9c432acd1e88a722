#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"

namespace eng {

// Owns the open objects and takes their components through their lives: created once their
// object is active, started before their first frame, destroyed and freed at the end of the frame
// in which they were removed.
class ObjectStore {
public:
    // freeing hears of each removed object after its components' onDestroy, before it is freed.
    ObjectStore(ObjectHost& host, std::function<void(GameObject&)> freeing);
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    GameObject* create(const std::string& name, GameObject* parent, Space space);
    void destroy(GameObject* object);
    // Removes every object that is not persistent and frees it at once.
    void clearScreen();
    // Removes and frees everything, persistent objects too.
    void clearAll();

    // Among live objects, active ones first.
    GameObject* find(const std::string& name) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    template <class T>
    T* findComponent() const {
        for (auto* o : order_)
            if (o->alive())
                if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    // In creation order.
    const std::vector<GameObject*>& objects() const { return order_; }
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    // The subset that has physics hooks, in the same order.
    const std::vector<Behaviour*>& physicsBehaviours() const { return physics_; }
    // Changes whenever a component of that subset may have started or stopped answering
    // isPhysics() or created(): a component is only ever made physical or not in its onCreate
    // and onDestroy, and only this store calls those.
    uint64_t physicsStateVersion() const { return physicsStateVersion_; }

    void registerComponent(Behaviour* b);
    void componentRemoved() { removalsPending_ = true; }
    void activeChanged(GameObject* o);

    // Loads screen data under parent through both of the loader's phases; when anything is
    // wrong, what it made is deleted unseen and nothing is returned. Else the top objects made.
    // `wholeScreen`: as SceneLoader's.
    std::vector<GameObject*> load(const nlohmann::json& list, const std::string& file,
                                  GameObject* parent, std::vector<LoadError>& errors,
                                  bool wholeScreen = false);
    // Loads and deletes unseen, for the errors alone.
    void check(const nlohmann::json& list, const std::string& file, std::vector<LoadError>& errors,
               bool wholeScreen = false);

    void runStarts();
    void flushRemovals();

private:
    void createComponent(Behaviour* b);
    void createLoaded(const std::vector<GameObject*>& made);
    void deleteNow(const std::vector<GameObject*>& objects);
    // Loads each template of a whole screen unseen, as a copy of it would be made, and adds
    // its errors: a screen that would copy a broken prefab does not open.
    void checkTemplates(const std::vector<std::string>& paths, const std::string& file,
                        std::vector<LoadError>& errors);
    // The errors of one template, found once a run (the files do not change under it).
    const std::vector<LoadError>& templateErrors(const std::string& path);
    template <class Gone>
    void forgetBehaviours(Gone gone);

    ObjectHost& host_;
    std::function<void(GameObject&)> freeing_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;  // creation order
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> physics_;
    uint64_t physicsStateVersion_ = 0;
    std::vector<Behaviour*> toStart_;
    bool removalsPending_ = false;
    int loading_ = 0;
    std::map<std::string, std::vector<LoadError>> templateErrors_;
    uint64_t nextId_ = 1;
};

}  // namespace eng
