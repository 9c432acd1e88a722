#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"

namespace eng {

class GameObject;

struct FieldInfo {
    std::string name;
    size_t minLength = 0;   // lists the class indexes must hold at least this many entries
    bool required = false;  // the screen must give it (and not as null)
    std::function<bool(Behaviour&, const nlohmann::json&, LoadContext&)> load;
    // Entries in the list, for bindings whose argument indexes it; null for plain fields.
    std::function<size_t(const Behaviour&)> length;
};

// False, after reporting, when a list is given with fewer entries than its class indexes.
bool checkListLength(const nlohmann::json& j, size_t minLength, LoadContext& ctx);

struct HandlerInfo {
    std::string name;
    bool takesArg = false;
    int minArg = 0, maxArg = 0;
    std::string argIndexes;  // when set, the argument must index this list field
    std::function<void(Behaviour&, int)> call;
};

// One behaviour class as screens see it: its name, how to make it, its data fields and the
// handlers that buttons may bind to.
class ClassInfo {
public:
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::map<std::string, FieldInfo> fields;
    std::map<std::string, HandlerInfo> handlers;
    // Class-level checks after every name is resolved (answers that fit their lists...).
    std::function<void(Behaviour&, LoadContext&)> validate;
    // What a screen must give an object of the class for its level to be playable at all (a
    // touch area, a speed that moves it...), after the class checks, on objects they passed.
    std::vector<std::function<void(Behaviour&, LoadContext&)>> needs;
    // What the whole screen must hold around the class (enough bombs, a win area, one scene
    // controller...), with every object the screen made; only when a whole screen loads.
    std::vector<std::function<void(Behaviour&, const std::vector<GameObject*>&, LoadContext&)>>
        screenNeeds;
    // Resources the class's code loads by path, checked by --check-assets.
    std::vector<std::string> sprites, prefabs, scenes;

    const HandlerInfo* handler(const std::string& n) const {
        auto it = handlers.find(n);
        return it == handlers.end() ? nullptr : &it->second;
    }
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // C is T or a base of T, so shared fields can be declared once in a base's helper.
    template <class F, class C>
    ClassBuilder& field(const std::string& name, F C::*member, size_t minLength = 0) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.minLength = minLength;
        f.load = [member, minLength](Behaviour& b, const nlohmann::json& j, LoadContext& ctx) {
            (void)minLength;  // only lists read it
            if constexpr (requires(F v) { v.size(); } && !std::is_same_v<F, std::string>)
                if (!checkListLength(j, minLength, ctx)) return false;
            return FieldCodec<F>::load(j, static_cast<T&>(b).*member, ctx);
        };
        if constexpr (requires(F v) { v.size(); } && !std::is_same_v<F, std::string>)
            f.length = [member](const Behaviour& b) {
                return (static_cast<const T&>(b).*member).size();
            };
        info_.fields[name] = std::move(f);
        last_ = name;
        return *this;
    }
    // The field declared last must be given by every screen that uses the class; the loader
    // alone reports one that is left out.
    ClassBuilder& required() {
        info_.fields.at(last_).required = true;
        return *this;
    }

    ClassBuilder& handler(const std::string& name, void (T::*fn)()) {
        HandlerInfo h;
        h.name = name;
        h.call = [fn](Behaviour& b, int) { (static_cast<T&>(b).*fn)(); };
        info_.handlers[name] = std::move(h);
        return *this;
    }
    // A handler with an integer argument in [minArg, maxArg].
    ClassBuilder& handler(const std::string& name, void (T::*fn)(int), int minArg, int maxArg) {
        HandlerInfo h;
        h.name = name;
        h.takesArg = true;
        h.minArg = minArg;
        h.maxArg = maxArg;
        h.call = [fn](Behaviour& b, int arg) { (static_cast<T&>(b).*fn)(arg); };
        info_.handlers[name] = std::move(h);
        return *this;
    }
    // A handler whose argument indexes the list field `listField` (0 .. size - 1).
    ClassBuilder& handler(const std::string& name, void (T::*fn)(int),
                          const std::string& listField) {
        handler(name, fn, 0, INT32_MAX);
        info_.handlers[name].argIndexes = listField;
        return *this;
    }
    ClassBuilder& validate(std::function<void(T&, LoadContext&)> fn) {
        info_.validate = [fn](Behaviour& b, LoadContext& ctx) { fn(static_cast<T&>(b), ctx); };
        return *this;
    }
    ClassBuilder& needs(std::function<void(T&, LoadContext&)> fn) {
        info_.needs.push_back(
            [fn](Behaviour& b, LoadContext& ctx) { fn(static_cast<T&>(b), ctx); });
        return *this;
    }
    ClassBuilder& screenNeeds(
        std::function<void(T&, const std::vector<GameObject*>&, LoadContext&)> fn) {
        info_.screenNeeds.push_back([fn](Behaviour& b, const std::vector<GameObject*>& all,
                                         LoadContext& ctx) { fn(static_cast<T&>(b), all, ctx); });
        return *this;
    }
    ClassBuilder& usesSprite(const std::string& path) {
        info_.sprites.push_back(path);
        return *this;
    }
    ClassBuilder& usesPrefab(const std::string& path) {
        info_.prefabs.push_back(path);
        return *this;
    }
    ClassBuilder& usesScene(const std::string& name) {
        info_.scenes.push_back(name);
        return *this;
    }

private:
    ClassInfo& info_;
    std::string last_;
};

// The one list from class names in screen files to behaviour classes.
class ClassRegistry {
public:
    // Registers T under `name`; T::describe(ClassBuilder<T>&) declares its fields, if it has one.
    template <class T>
    ClassBuilder<T> add(const std::string& name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->create = [] {
            auto b = std::make_unique<T>();
            b->template learnHooksOf<T>();
            return std::unique_ptr<Behaviour>(std::move(b));
        };
        ClassInfo& ref = *info;
        classes_[name] = std::move(info);
        ClassBuilder<T> builder(ref);
        if constexpr (requires(ClassBuilder<T> & b) { T::describe(b); }) T::describe(builder);
        return builder;
    }
    const ClassInfo* find(const std::string& name) const;
    // Makes a component of class `name`, stamped with its class.
    std::unique_ptr<Behaviour> create(const std::string& name) const;
    std::vector<const ClassInfo*> all() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>> classes_;
};

// A button's or an animation event's call: a handler of a component of a named object.
struct Binding {
    Behaviour* component = nullptr;
    std::weak_ptr<const void> life;  // the component's; expired once it is freed
    const HandlerInfo* handler = nullptr;
    int arg = 0;
    // Calls the handler unless its component is gone.
    void invoke() const;
};

template <>
struct FieldCodec<Binding> {
    static bool load(const nlohmann::json& j, Binding& out, LoadContext& ctx);
};

}  // namespace eng
