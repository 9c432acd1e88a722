#include "engine/core/DuplicateNames.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace eng {
namespace {

// Whether a button of the object's data is bound to the handler its name is made of ("btnAds",
// or "btnStar" with the argument 0 for "btnStar0").
bool namedAfterItsHandler(const GameObject& o) {
    if (!o.source || !o.source->contains("components")) return false;
    const auto& components = (*o.source)["components"];
    if (!components.is_array()) return false;
    for (const auto& c : components) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string() ||
            c["type"].get_ref<const std::string&>() != "Button")
            continue;
        const auto clicks = c.find("onClick");
        if (clicks == c.end() || !clicks->is_array()) continue;
        for (const auto& b : *clicks) {
            if (!b.is_object() || !b.contains("call") || !b["call"].is_string()) continue;
            std::string call = b["call"];
            if (b.contains("arg") && b["arg"].is_number_integer())
                call += std::to_string(b["arg"].get<int64_t>());
            if (call == o.name()) return true;
        }
    }
    return false;
}

// The control the object is or is inside of, or null.
const GameObject* controlOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (namedAfterItsHandler(*p)) return p;
    return nullptr;
}

// Two controls of one handler, or parts of two such controls; never two parts of one control.
bool mayShareName(const GameObject& a, const GameObject& b) {
    const GameObject* ca = controlOf(a);
    const GameObject* cb = controlOf(b);
    return ca && cb && ca != cb;
}

std::string placeOf(const GameObject& o) {
    std::string place = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) place = p->name() + "/" + place;
    return place;
}

}  // namespace

void reportDuplicateNames(const std::vector<GameObject*>& named, LoadContext& ctx) {
    std::map<std::string, const GameObject*> first;
    for (const GameObject* o : named) {
        auto [it, fresh] = first.try_emplace(o->name(), o);
        if (fresh || mayShareName(*it->second, *o)) continue;
        LoadContext::At at(ctx, o->name(), "name");
        ctx.error("two objects are named '" + o->name() + "': '" + placeOf(*it->second) +
                  "' and '" + placeOf(*o) + "'");
    }
}

}  // namespace eng
