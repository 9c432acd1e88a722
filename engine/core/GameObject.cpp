/*
 * A node in the tree of objects, holding a local transform and its components. World values are
 * worked out on demand by walking up the parents, so nothing cached here can go stale when an
 * ancestor moves. Changes of effective activity and new components are reported to the host.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/View.h"

namespace eng {

GameObject::GameObject(ObjectHost& host, std::string name, uint64_t id)
    : host_(host), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

// Switching on a child of an inactive parent changes its flag but not its effective state, so the
// host hears nothing. When it does, it is told about this object only, not its descendants.
void GameObject::setActive(bool active) {
    if (active_ == active) return;
    bool before = activeInHierarchy();
    active_ = active;
    if (before != activeInHierarchy()) host_.activeChanged(this);
}

bool GameObject::persistent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->persistent_) return true;
    return false;
}

void GameObject::setSpace(Space s) {
    space_ = s;
    for (auto* c : children_) c->setSpace(s);
}

// In Ui space the anchor is a fraction of the parent's size, or of the canvas for a root. Anchor
// (0.5, 1) in a 200 by 100 parent adds (100, 100) before the parent's own matrix applies.
Affine GameObject::worldMatrix() const {
    Vec2 parentSize = parent_ ? parent_->size_ : Vec2{};
    if (space_ == Space::Ui && !parent_)
        parentSize = {host_.view().canvasWidth(), host_.view().canvasHeight()};
    Vec2 t{position_.x, position_.y};
    if (space_ == Space::Ui) t = t + Vec2{anchor_.x * parentSize.x, anchor_.y * parentSize.y};
    Affine local = Affine::trs(t, rotation_, {scale_.x, scale_.y});
    return parent_ ? parent_->worldMatrix() * local : local;
}

// Depth is a plain sum up the chain, unaffected by scale or rotation.
Vec3 GameObject::worldPosition() const {
    Vec2 p = worldMatrix().apply({0, 0});
    float z = position_.z;
    for (const GameObject* o = parent_; o; o = o->parent_) z += o->position_.z;
    return {p.x, p.y, z};
}

void GameObject::setWorldPosition(Vec3 p) {
    if (!parent_) {
        Vec2 off{};
        if (space_ == Space::Ui)
            off = {anchor_.x * host_.view().canvasWidth(), anchor_.y * host_.view().canvasHeight()};
        setPosition({p.x - off.x, p.y - off.y, p.z});
        return;
    }
    // Undo the parent's transform and this object's anchor offset.
    Vec2 local = parent_->worldMatrix().inverse().apply({p.x, p.y});
    if (space_ == Space::Ui)
        local = local - Vec2{anchor_.x * parent_->size_.x, anchor_.y * parent_->size_.y};
    // Mirrors the sum in worldPosition: for a world z of 5 under a parent at 2, the local z is 3.
    float z = p.z;
    for (const GameObject* o = parent_; o; o = o->parent_) z -= o->position_.z;
    setPosition({local.x, local.y, z});
}

float GameObject::worldRotation() const {
    float r = rotation_;
    for (const GameObject* o = parent_; o; o = o->parent_) r += o->rotation_;
    return r;
}

// Asking for 90 degrees under a parent turned by 30 stores 60.
void GameObject::setWorldRotation(float deg) {
    setRotation(deg - (parent_ ? parent_->worldRotation() : 0.0f));
}

// Refuses itself and its own descendants, which would close a loop and make the parent walks
// endless. The local position is not converted, so the object can shift in the world. A detached
// object keeps its space.
void GameObject::setParent(GameObject* parent) {
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        setSpace(parent_->space_);
    }
    moved();
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Depth first: a child's whole subtree is searched before its next sibling. Inactive objects are
// found too.
GameObject* GameObject::findChild(const std::string& name) const {
    for (auto* c : children_) {
        if (c->alive_ && c->name_ == name) return c;
        if (auto* f = c->findChild(name)) return f;
    }
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject* other) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

Behaviour* GameObject::addComponent(std::unique_ptr<Behaviour> component) {
    component->object_ = this;
    Behaviour* raw = component.get();
    // The raw pointer is taken before this move, which empties component.
    components_.push_back(std::move(component));
    host_.registerComponent(raw);
    return raw;
}

bool GameObject::componentAlive(const Behaviour* b) {
    return !b->removed();
}

// Only sets flags down the subtree; nothing is unlinked or freed here.
void GameObject::markDead() {
    alive_ = false;
    for (auto* c : children_) c->markDead();
}

}  // namespace eng
