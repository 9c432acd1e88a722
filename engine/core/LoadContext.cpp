#include "engine/core/LoadContext.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

std::string LoadError::text() const {
    std::string s = file;
    if (!object.empty()) s += ": object '" + object + "'";
    if (!field.empty()) s += ", field '" + field + "'";
    return s + ": " + message;
}

GameObject* NameScope::find(const std::string& name) const {
    for (const NameScope* s = this; s; s = s->outer.get())
        for (GameObject* o : s->objects)
            if (o->alive() && o->name() == name) return o;
    return nullptr;
}

void LoadContext::error(const std::string& message) {
    errors_.push_back({file_, object, field, message});
}

void LoadContext::defer(std::function<void(LoadContext&)> fn) {
    pending_.push_back({object, field, scope, std::move(fn)});
}

GameObject* LoadContext::resolve(const std::string& name) const {
    if (scope)
        if (GameObject* o = scope->find(name)) return o;
    return engine_.find(name);
}

void LoadContext::runDeferred() {
    // Deferred steps may queue more (a binding that checks a list resolved before it).
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending p = pending_[i];
        object = p.object;
        field = p.field;
        scope = p.scope;
        p.fn(*this);
    }
    pending_.clear();
}

}  // namespace eng
