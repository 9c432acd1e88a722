#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectHost.h"

namespace eng {

class GameObject;

struct LoadError {
    std::string file, object, field, message;
    std::string text() const;
};

// The names a screen load can see: the objects of the fragment being made (a spawned copy of a
// prefab), then those of the fragments around it, then the objects already open.
struct NameScope {
    std::shared_ptr<NameScope> outer;
    std::vector<GameObject*> objects;
    GameObject* find(const std::string& name) const;
};

// What one field load knows: where it is (for messages), how to resolve names later, and
// where errors go. Name references are resolved in a second phase, once every object exists.
class LoadContext {
public:
    LoadContext(ObjectHost& host, std::string file, std::vector<LoadError>& errors)
        : host_(host), file_(std::move(file)), errors_(errors) {}

    Engine& engine() const { return host_.engine(); }
    ObjectHost& host() const { return host_; }
    const std::string& file() const { return file_; }
    std::string object, field;
    std::shared_ptr<NameScope> scope;

    void error(const std::string& message);
    bool failed() const { return !errors_.empty(); }
    // Queues fn for the second phase; it runs with this object, field and scope restored.
    void defer(std::function<void(LoadContext&)> fn);
    GameObject* resolve(const std::string& name) const;
    void runDeferred();
    // Queues fn for after the class checks, so it can see whether they refused a field.
    void deferAfterChecks(std::function<void(LoadContext&)> fn);
    void runAfterChecks();
    bool hasErrorAt(const std::string& object, const std::string& field) const;
    bool hasErrorAtObject(const std::string& object) const;
    // A fault at this place is already reported under another name (a misspelt field): it
    // counts as an error there for the checks that look, without a line of its own.
    void cover(const std::string& object, const std::string& field);
    size_t errorCount() const { return errors_.size(); }
    // Drops the errors reported since `mark` at a place that already had one, or is covered.
    void dropRepeatsSince(size_t mark);
    // A prefab the data names as a template to copy later: the loader checks it loads too.
    void noteTemplate(std::string path) { templates_.push_back(std::move(path)); }
    const std::vector<std::string>& templates() const { return templates_; }

    // Points errors at a place for as long as it lives, then puts back the place it found, so a
    // step that returns early or throws cannot leave the next error pointing at it.
    class At {
    public:
        At(LoadContext& ctx, std::string field) : At(ctx, ctx.object, std::move(field)) {}
        At(LoadContext& ctx, std::string object, std::string field)
            : At(ctx, std::move(object), std::move(field), ctx.scope) {}
        At(LoadContext& ctx, std::string object, std::string field,
           std::shared_ptr<NameScope> scope);
        ~At();
        At(const At&) = delete;
        At& operator=(const At&) = delete;
        // Moves on to the next field of the same step; the place found is still put back.
        void to(std::string field) { ctx_.field = std::move(field); }
        void to(std::string object, std::string field) {
            ctx_.object = std::move(object);
            ctx_.field = std::move(field);
        }

    private:
        LoadContext& ctx_;
        std::string object_, field_;
        std::shared_ptr<NameScope> scope_;
    };

    struct Pending {
        std::string object, field;
        std::shared_ptr<NameScope> scope;
        std::function<void(LoadContext&)> fn;
    };

private:
    ObjectHost& host_;
    std::string file_;
    std::vector<LoadError>& errors_;
    std::vector<Pending> pending_, afterChecks_;
    std::vector<std::string> templates_;
    std::vector<LoadError> covered_;
};

}  // namespace eng
