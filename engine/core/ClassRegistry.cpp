/*
 * Finds behaviour classes by the names screen data uses, makes their components, and turns a JSON
 * binding into a checked call on another object's component. A binding is read in stages: its
 * shape is checked at once, its target is looked up in a deferred step, and an argument that
 * indexes a list waits until the class checks have run. Binding::invoke() later makes the call
 * from what those stages stored.
 */
#include "engine/core/ClassRegistry.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace eng {

bool checkListLength(const nlohmann::json& j, size_t minLength, LoadContext& ctx) {
    // A value that is not an array passes here and is left to the field's codec, which runs next.
    if (!j.is_array() || j.size() >= minLength) return true;
    ctx.error("needs at least " + std::to_string(minLength) + " entries, has " +
              std::to_string(j.size()));
    return false;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Behaviour> ClassRegistry::create(const std::string& name) const {
    const ClassInfo* info = find(name);
    if (!info) return nullptr;
    auto b = info->create();
    b->class_ = info;
    return b;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& [n, c] : classes_) out.push_back(c.get());
    return out;
}

void Binding::invoke() const {
    // life is tested before component is touched: once the component is freed the raw pointer
    // dangles, and only the token can tell. A binding that was never filled does nothing.
    if (!component || !handler || life.expired() || component->removed() ||
        !component->object().alive())
        return;
    handler->call(*component, arg);
}

bool FieldCodec<Binding>::load(const nlohmann::json& j, Binding& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("call") ||
        !j["target"].is_string() || !j["call"].is_string()) {
        ctx.error("expected {\"target\": NAME, \"call\": HANDLER[, \"arg\": N]}, got " + j.dump());
        return false;
    }
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "call" && k != "arg") {
            ctx.error("unknown key '" + k + "' in a binding");
            return false;
        }
    bool hasArg = j.contains("arg");
    // The unsigned test catches values beyond int64_t: 18446744073709551615 reads as -1 through
    // get<int64_t>() and would pass both signed limits.
    if (hasArg && (!j["arg"].is_number_integer() || j["arg"].get<int64_t>() < INT32_MIN ||
                   j["arg"].get<int64_t>() > INT32_MAX ||
                   (j["arg"].is_number_unsigned() && j["arg"].get<uint64_t>() > INT32_MAX))) {
        ctx.error("binding argument must be a whole number, got " + j["arg"].dump());
        return false;
    }
    std::string target = j["target"], call = j["call"];
    int arg = hasArg ? j["arg"].get<int>() : 0;
    // out is captured by reference, so the field must stay at the same address until the deferred
    // steps have run.
    ctx.defer([&out, target, call, arg, hasArg](LoadContext& c) {
        GameObject* o = c.resolve(target);
        if (!o) {
            c.error("binding target: no object named '" + target + "'");
            return;
        }
        // The first component that has the handler decides; later ones are not tried, even when
        // the argument does not fit.
        for (auto& comp : o->components()) {
            const ClassInfo* info = comp->classInfo();
            const HandlerInfo* h = info ? info->handler(call) : nullptr;
            if (!h) continue;
            if (h->takesArg != hasArg) {
                c.error("handler '" + call + "' of '" + target + "' " +
                        (h->takesArg ? "needs an \"arg\"" : "takes no \"arg\""));
                return;
            }
            Behaviour* b = comp.get();
            auto bind = [&out, b, h, arg, call](LoadContext& at, int lo, int hi) {
                if (h->takesArg && (arg < lo || arg > hi)) {
                    at.error("argument " + std::to_string(arg) + " of '" + call + "' is outside " +
                             std::to_string(lo) + ".." + std::to_string(hi));
                    return;
                }
                out.component = b;
                out.life = b->lifeToken();
                out.handler = h;
                out.arg = arg;
            };
            if (!h->takesArg || h->argIndexes.empty()) {
                bind(c, h->minArg, h->maxArg);
                return;
            }
            // The list's length is known once the class checks ran; a list they refused is
            // not reported again through every button bound to it.
            c.deferAfterChecks([bind, b, info, h, name = o->name()](LoadContext& at) {
                if (at.hasErrorAt(name, h->argIndexes)) return;
                auto f = info->fields.find(h->argIndexes);
                size_t n = (f != info->fields.end() && f->second.length) ? f->second.length(*b) : 0;
                // A list of 3 allows 0..2. An empty list gives an upper limit of -1, so every
                // argument is refused.
                bind(at, h->minArg, int(n) - 1);
            });
            return;
        }
        c.error("object '" + target + "' has no handler '" + call + "'");
    });
    return true;
}

}  // namespace eng
