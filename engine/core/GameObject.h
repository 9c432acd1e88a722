#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectHost.h"

namespace eng {

class Behaviour;

// World objects live in the play field (world units); interface objects live on the canvas
// (1280x720 reference pixels at least, y up, origin at the parent's centre). See View.
enum class Space { World, Ui };

// An object of a screen: name, tag, active flag, a transform relative to its parent, children
// and components. The engine owns it; removal is deferred to the end of the frame.
class GameObject {
public:
    GameObject(ObjectHost& host, std::string name, uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return host_.engine(); }
    ObjectHost& host() const { return host_; }
    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    // False once removal was asked for: such an object gets no more callbacks.
    bool alive() const { return alive_; }
    // Expires when this object is freed, so references held elsewhere (Ref) can tell.
    std::weak_ptr<const void> lifeToken() const { return life_; }
    bool persistent() const;
    void setPersistent(bool p) { persistent_ = p; }

    Space space() const { return space_; }
    void setSpace(Space s);

    // Local transform.
    Vec3 position() const { return position_; }
    void setPosition(Vec3 p) {
        position_ = p;
        moved();
    }
    float rotation() const { return rotation_; }
    void setRotation(float deg) {
        rotation_ = deg;
        moved();
    }
    Vec3 scale() const { return scale_; }
    void setScale(Vec3 s) {
        scale_ = s;
        moved();
    }
    // Rectangle size in local units (interface layout, image size) and, for interface
    // objects, the point of the parent's rectangle the position is measured from.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) {
        size_ = s;
        moved();
    }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) {
        anchor_ = a;
        moved();
    }
    // Bumped on every change of this object's own transform; bodies use it to notice moves.
    uint64_t transformVersion() const { return version_; }
    // Changes whenever this object or any of its parents moves, turns or scales.
    uint64_t chainTransformVersion() const {
        uint64_t v = 0;
        for (const GameObject* p = this; p; p = p->parent_) v += p->version_ + 1;
        return v;
    }

    // Local -> world (world objects) or local -> canvas (interface objects).
    Affine worldMatrix() const;
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float worldRotation() const;
    void setWorldRotation(float deg);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* parent);
    GameObject* root();
    // Depth-first search of the descendants.
    GameObject* findChild(const std::string& name) const;
    bool isDescendantOf(const GameObject* other) const;

    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && componentAlive(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && componentAlive(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        p->template learnHooksOf<T>();
        T* raw = p.get();
        addComponent(std::move(p));
        return raw;
    }
    Behaviour* addComponent(std::unique_ptr<Behaviour> component);
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    // The screen data this object was made from; copies of the object are made from it.
    std::shared_ptr<const nlohmann::json> source;
    std::string sourceFile;

private:
    friend class ObjectStore;
    friend class SceneLoader;
    static bool componentAlive(const Behaviour* b);
    void markDead();

    ObjectHost& host_;
    uint64_t id_;
    std::string name_, tag_;
    bool active_ = true, alive_ = true, persistent_ = false;
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
    Space space_ = Space::World;
    Vec3 position_, scale_{1, 1, 1};
    float rotation_ = 0;
    Vec2 size_, anchor_;
    uint64_t version_ = 0;
    void moved() {
        ++version_;
        host_.noteTransformChange();
    }
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

}  // namespace eng
