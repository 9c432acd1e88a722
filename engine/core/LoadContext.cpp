/*
 * Keeps track of where in a screen file loading stands, files errors under that place, and holds
 * back work that must wait. At swaps a new object, field and scope into the context and its
 * destructor swaps the old ones back, so nested steps unwind in order. defer and deferAfterChecks
 * store the current place with a function, and runAll restores that place around the call, so a
 * late error still names the right field.
 */
#include "engine/core/LoadContext.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"

namespace eng {

std::string LoadError::text() const {
    std::string s = file;
    if (!object.empty()) s += ": object '" + object + "'";
    if (!field.empty()) s += ", field '" + field + "'";
    return s + ": " + message;
}

GameObject* NameScope::find(const std::string& name) const {
    // Innermost scope first, so a prefab copy's own object hides one of the same name around it.
    for (const NameScope* s = this; s; s = s->outer.get())
        for (GameObject* o : s->objects)
            if (o->alive() && o->name() == name) return o;
    return nullptr;
}

LoadContext::At::At(LoadContext& ctx, std::string object, std::string field,
                    std::shared_ptr<NameScope> scope)
    : ctx_(ctx),
      object_(std::exchange(ctx.object, std::move(object))),
      field_(std::exchange(ctx.field, std::move(field))),
      scope_(std::exchange(ctx.scope, std::move(scope))) {}

LoadContext::At::~At() {
    ctx_.object = std::move(object_);
    ctx_.field = std::move(field_);
    ctx_.scope = std::move(scope_);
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
    return host_.find(name);
}

namespace {
void runAll(std::vector<LoadContext::Pending>& steps, LoadContext& ctx) {
    // A step may queue more.
    for (size_t i = 0; i < steps.size(); ++i) {
        // Copied, not referenced: fn may queue another step, and the growing vector would move its
        // entries.
        LoadContext::Pending p = steps[i];
        LoadContext::At at(ctx, p.object, p.field, p.scope);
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
    auto at = [&](const LoadError& e) { return e.file == file_ && e.object == o && e.field == f; };
    return std::any_of(errors_.begin(), errors_.end(), at) ||
           std::any_of(covered_.begin(), covered_.end(), at);
}

void LoadContext::cover(const std::string& o, const std::string& f) {
    covered_.push_back({file_, o, f, ""});
}

// mark is an earlier errorCount(). With mark 3 and five errors, entries 3 and 4 are compared with
// the first three and the covered places, not with each other, so two new errors at one fresh
// place both stay.
void LoadContext::dropRepeatsSince(size_t mark) {
    auto samePlace = [](const LoadError& a, const LoadError& b) {
        return a.file == b.file && a.object == b.object && a.field == b.field;
    };
    std::vector<LoadError> kept(errors_.begin(), errors_.begin() + long(mark));
    for (size_t i = mark; i < errors_.size(); ++i) {
        const LoadError& e = errors_[i];
        bool repeat = std::any_of(errors_.begin(), errors_.begin() + long(mark),
                                  [&](const LoadError& old) { return samePlace(old, e); }) ||
                      std::any_of(covered_.begin(), covered_.end(),
                                  [&](const LoadError& c) { return samePlace(c, e); });
        if (!repeat) kept.push_back(e);
    }
    errors_ = std::move(kept);
}

bool LoadContext::hasErrorAtObject(const std::string& o) const {
    for (auto& e : errors_)
        if (e.file == file_ && e.object == o) return true;
    return false;
}

}  // namespace eng
