/*
 * Keeps the owning list of game objects beside plain pointer lists of objects, behaviours and
 * pending starts, and runs the components' lifecycle hooks. New components go through
 * createComponent into the start queue, which runStarts empties; destroy only marks an object, and
 * flushRemovals later runs onDestroy and frees it. Loading holds back onCreate until the whole
 * batch has resolved. As the other lists do not own what they point to, entries must leave them
 * before the object or component is freed.
 */
#include "engine/runtime/ObjectStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"

namespace eng {

ObjectStore::ObjectStore(ObjectHost& host, std::function<void(GameObject&)> freeing)
    : host_(host), freeing_(std::move(freeing)) {}

GameObject* ObjectStore::create(const std::string& name, GameObject* parent, Space space) {
    owned_.push_back(std::make_unique<GameObject>(host_, name, nextId_++));
    GameObject* o = owned_.back().get();
    order_.push_back(o);
    o->setSpace(space);
    if (parent) o->setParent(parent);
    return o;
}

void ObjectStore::registerComponent(Behaviour* b) {
    behaviours_.push_back(b);
    if (b->hasPhysicsHooks()) physics_.push_back(b);
    // During a load nothing is created here; createLoaded does it once references are resolved. A
    // component on an inactive object waits for activeChanged.
    if (loading_ == 0 && b->object().activeInHierarchy()) createComponent(b);
}

void ObjectStore::createComponent(Behaviour* b) {
    if (b->created_ || b->removed_ || !b->object().alive()) return;
    // Set before the hook, so that an onCreate which toggles its own object cannot be entered
    // twice.
    b->created_ = true;
    b->onCreate();
    ++physicsStateVersion_;
    // onCreate may have removed the component or its object, so both are checked again before
    // queueing.
    if (!b->removed_ && b->object().alive()) toStart_.push_back(b);
}

// Walks the subtree with an explicit stack. An object below the top whose own flag is off is
// skipped with all its descendants, since their effective state did not change.
void ObjectStore::activeChanged(GameObject* o) {
    bool active = o->activeInHierarchy();
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* cur = stack.back();
        stack.pop_back();
        if (!cur->alive()) continue;
        // Only objects whose own flag is on change state when an ancestor toggles.
        if (cur != o && !cur->activeSelf()) continue;
        // Indexed, with the size read each time, because a hook may add components and move the
        // array.
        for (size_t i = 0; i < cur->components().size(); ++i) {
            Behaviour* b = cur->components()[i].get();
            if (b->removed_) continue;
            if (active && !b->created_ && loading_ == 0) {
                createComponent(b);
            } else if (b->created_) {
                // runStarts drops entries that are inactive when it reaches them, so they are
                // queued again here. A double entry does no harm: started_ is checked before
                // onStart.
                if (active && !b->started_) toStart_.push_back(b);
                b->onActiveChanged(active);
            }
        }
        for (auto* c : cur->children()) stack.push_back(c);
    }
}

void ObjectStore::destroy(GameObject* object) {
    if (!object || !object->alive()) return;
    object->markDead();
    removalsPending_ = true;
}

// Objects are freed before this returns, after their onDestroy hooks, so pointers to them must not
// be used afterwards.
void ObjectStore::clearScreen() {
    for (auto* o : order_)
        if (!o->persistent()) o->markDead();
    removalsPending_ = true;
    flushRemovals();
}

void ObjectStore::clearAll() {
    for (auto* o : order_) o->markDead();
    removalsPending_ = true;
    flushRemovals();
}

// Returns the first active match in creation order, or else the first inactive one, or null.
GameObject* ObjectStore::find(const std::string& name) const {
    GameObject* inactive = nullptr;
    for (auto* o : order_) {
        if (!o->alive() || o->name() != name) continue;
        if (o->activeInHierarchy()) return o;
        if (!inactive) inactive = o;
    }
    return inactive;
}

// Unlike find, this has no fallback to inactive objects.
GameObject* ObjectStore::findWithTag(const std::string& tag) const {
    for (auto* o : order_)
        if (o->alive() && o->activeInHierarchy() && o->tag() == tag) return o;
    return nullptr;
}

std::vector<GameObject*> ObjectStore::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto* o : order_)
        if (o->alive() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    return out;
}

std::vector<GameObject*> ObjectStore::load(const nlohmann::json& list, const std::string& file,
                                           GameObject* parent, std::vector<LoadError>& errors,
                                           bool wholeScreen) {
    size_t before = errors.size();
    std::vector<LoadError> local;
    // A counter, not a flag, so loads can nest; above zero it keeps onCreate from running on
    // half-resolved objects.
    ++loading_;
    SceneLoader loader(host_, file, local, wholeScreen);
    loader.create(list, parent);
    bool ok = loader.resolve();
    if (wholeScreen) checkTemplates(loader.templates(), file, local);
    --loading_;
    std::vector<GameObject*> made = loader.made();
    errors.insert(errors.end(), local.begin(), local.end());
    // The count also catches template errors, which resolve does not report. Errors the caller
    // already had in the list do not fail this load.
    if (!ok || errors.size() > before) {
        deleteNow(made);
        return {};
    }
    createLoaded(made);
    std::vector<GameObject*> roots;
    // Objects nested under others from the same load are left out.
    for (auto* o : made)
        if (o->parent() == parent) roots.push_back(o);
    return roots;
}

void ObjectStore::check(const nlohmann::json& list, const std::string& file,
                        std::vector<LoadError>& errors, bool wholeScreen) {
    ++loading_;
    SceneLoader loader(host_, file, errors, wholeScreen);
    loader.create(list, nullptr);
    loader.resolve();
    if (wholeScreen) checkTemplates(loader.templates(), file, errors);
    --loading_;
    deleteNow(loader.made());
}

void ObjectStore::checkTemplates(const std::vector<std::string>& paths, const std::string& file,
                                 std::vector<LoadError>& errors) {
    std::set<std::string> seen;
    for (const std::string& path : paths) {
        // A prefab used several times in one list is reported once.
        if (!seen.insert(path).second) continue;
        if (!host_.resources().prefabExists(path)) {
            errors.push_back(
                {file, "", "", "uses the prefab '" + path + "', which does not exist"});
            continue;
        }
        const std::vector<LoadError>& found = templateErrors(path);
        errors.insert(errors.end(), found.begin(), found.end());
    }
}

// Relies on its callers holding loading_ above zero, so the trial copy gets no onCreate before it
// is deleted. The returned reference stays good as more templates are added, because map entries
// do not move.
const std::vector<LoadError>& ObjectStore::templateErrors(const std::string& path) {
    auto known = templateErrors_.find(path);
    if (known != templateErrors_.end()) return known->second;
    // Entered before the load, so a template that copies itself is looked at once.
    std::vector<LoadError>& errors = templateErrors_[path];
    const Prefab* prefab = host_.resources().prefab(path);
    if (!prefab) {
        errors.push_back({host_.resources().prefabFile(path), "", "", "does not read"});
        return errors;
    }
    std::vector<LoadError> found;
    SceneLoader loader(host_, prefab->file, found);
    loader.create(*prefab->root, nullptr);
    loader.resolve();
    std::vector<std::string> inner = loader.templates();
    deleteNow(loader.made());
    checkTemplates(inner, prefab->file, found);
    // Replaces the empty placeholder once the nested templates have added their errors to the
    // list.
    templateErrors_[path] = std::move(found);
    return templateErrors_[path];
}

void ObjectStore::createLoaded(const std::vector<GameObject*>& made) {
    // Gathered before any hook runs, since an onCreate may add components to the objects being
    // walked.
    std::vector<Behaviour*> comps;
    for (auto* o : made)
        if (o->activeInHierarchy())
            for (auto& c : o->components()) comps.push_back(c.get());
    for (auto* b : comps) createComponent(b);
}

// Runs no hooks: callers either never created these components or have already run their
// onDestroy. The order matters, as the behaviours' test reads their objects, which must still
// exist; owned_ goes last because erasing there frees them.
void ObjectStore::deleteNow(const std::vector<GameObject*>& objects) {
    std::vector<const GameObject*> gone(objects.begin(), objects.end());
    auto isGone = [&](const GameObject* o) {
        return std::find(gone.begin(), gone.end(), o) != gone.end();
    };
    forgetBehaviours([&](Behaviour* b) { return isGone(&b->object()); });
    // Only a surviving parent needs its child list mended.
    for (auto* o : objects)
        if (o->parent() && !isGone(o->parent())) std::erase(o->parent()->children_, o);
    std::erase_if(order_, isGone);
    std::erase_if(owned_, [&](const std::unique_ptr<GameObject>& p) { return isGone(p.get()); });
}

template <class Gone>
void ObjectStore::forgetBehaviours(Gone gone) {
    std::erase_if(behaviours_, gone);
    std::erase_if(physics_, gone);
    // PhysicsDispatch caches behaviour pointers until this number changes; without the step it
    // would go on using freed ones.
    ++physicsStateVersion_;
    std::erase_if(toStart_, gone);
}

void ObjectStore::runStarts() {
    // An onStart may create more components, which join the queue's end and start in this same
    // pass.
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Behaviour* b = toStart_[i];
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->onStart();
    }
    toStart_.clear();
}

void ObjectStore::flushRemovals() {
    while (removalsPending_) {
        // Cleared before the hooks, so a removal made by one of them sets it again and brings
        // another pass.
        removalsPending_ = false;
        std::vector<GameObject*> dead;
        for (auto* o : order_)
            if (!o->alive()) dead.push_back(o);
        // onDestroy may remove more; the loop picks those up.
        for (auto* o : dead) {
            for (size_t i = 0; i < o->components().size(); ++i) {
                Behaviour* b = o->components()[i].get();
                if (b->created_ && !b->removed_) {
                    b->removed_ = true;
                    b->onDestroy();
                    ++physicsStateVersion_;
                }
            }
            freeing_(*o);
        }
        // Second case: components taken off objects that live on. One that was never created is
        // erased without an onDestroy.
        std::vector<Behaviour*> removedComps;
        for (auto* o : order_)
            if (o->alive())
                for (auto& c : o->components())
                    if (c->removed_) removedComps.push_back(c.get());
        for (auto* b : removedComps)
            if (b->created_) {
                b->created_ = false;  // onDestroy once
                b->onDestroy();
                ++physicsStateVersion_;
            }
        // Also matches behaviours of objects killed during this pass. Those objects are not in
        // dead, so they stay owned, and the next pass reaches their onDestroy through their own
        // component lists.
        auto gone = [&](Behaviour* b) { return b->removed_ || !b->object().alive(); };
        forgetBehaviours(gone);
        for (auto* o : order_)
            if (o->alive()) std::erase_if(o->components_, [](auto& c) { return c->removed_; });
        deleteNow(dead);
    }
}

}  // namespace eng
