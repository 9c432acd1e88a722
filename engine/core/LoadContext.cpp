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

namespace {
void runAll(std::vector<LoadContext::Pending>& steps, LoadContext& ctx) {
    // A step may queue more.
    for (size_t i = 0; i < steps.size(); ++i) {
        LoadContext::Pending p = steps[i];
        ctx.object = p.object;
        ctx.field = p.field;
        ctx.scope = p.scope;
        p.fn(ctx);
    }
    steps.clear();
}
}  // namespace

void LoadContext::runDeferred() {
    runAll(pending_, *this);
}

void LoadContext::deferAfterChecks(std::function<void(LoadContext&)> fn) {
    afterChecks_.push_back({object, field, scope, std::move(fn)});
}

void LoadContext::runAfterChecks() {
    runAll(afterChecks_, *this);
}

bool LoadContext::hasErrorAt(const std::string& o, const std::string& f) const {
    for (auto& e : errors_)
        if (e.file == file_ && e.object == o && e.field == f) return true;
    return false;
}

}  // namespace eng
