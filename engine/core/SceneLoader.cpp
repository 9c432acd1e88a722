/*
 * Builds objects and components from JSON descriptions in two phases. create walks the
 * descriptions depth first, merges prefabs in, has the host make each object and loads its
 * transform, component fields and children. Faults go to the shared context and loading mostly
 * carries on, so one pass can report several. resolve comes after create: it needs the finished
 * scopes, objects and components that create recorded, because only then can names that point
 * forward be looked up and the class checks run.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <map>

#include "engine/core/ClassRegistry.h"
#include "engine/core/DuplicateNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Spelling.h"

namespace eng {
namespace {

// Offsets from the parent's centre with y up, so an edge lies at 0.5 either way: "top-right" is
// {0.5, 0.5}.
const std::map<std::string, Vec2>& namedAnchors() {
    static const std::map<std::string, Vec2> m = {
        {"center", {0, 0}},
        {"top", {0, 0.5f}},
        {"bottom", {0, -0.5f}},
        {"left", {-0.5f, 0}},
        {"right", {0.5f, 0}},
        {"top-left", {-0.5f, 0.5f}},
        {"top-right", {0.5f, 0.5f}},
        {"bottom-left", {-0.5f, -0.5f}},
        {"bottom-right", {0.5f, -0.5f}},
    };
    return m;
}

// Serves both the unknown-key check and the spelling suggestion. A key that the loader reads but
// that is not listed here would be reported as unknown.
const std::vector<std::string>& objectKeys() {
    static const std::vector<std::string> keys = {
        "name",  "tag",  "active", "persistent", "space",    "parent", "position", "rotation",
        "scale", "size", "anchor", "components", "children", "prefab", "comment"};
    return keys;
}

bool knownObjectKey(const std::string& k) {
    const auto& keys = objectKeys();
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

// The name an object description gives, or fallback when it gives none or one that is not text
// (which the loader reports on its own, once).
std::string nameIn(const nlohmann::json& desc, const std::string& fallback) {
    auto it = desc.find("name");
    return it != desc.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

SceneLoader::SceneLoader(ObjectHost& host, std::string file, std::vector<LoadError>& errors,
                         bool wholeScreen)
    : host_(host), ctx_(host, std::move(file), errors), wholeScreen_(wholeScreen) {}

void SceneLoader::create(const nlohmann::json& list, GameObject* parent) {
    // Each call starts a scope with no outer one, so a name not found in it goes straight to the
    // host's lookup.
    auto scope = std::make_shared<NameScope>();
    scopes_.push_back({scope, {}});
    LoadContext::At at(ctx_, ctx_.object, ctx_.field, scope);
    if (list.is_array()) {
        for (auto& desc : list) createObject(desc, parent, scope, 0);
    } else {
        createObject(list, parent, scope, 0);
    }
}

// Returns nullptr only when the description or its prefab is refused, and then its children are
// not visited either. Other faults leave the object in place, so that its remaining fields still
// get checked.
GameObject* SceneLoader::createObject(const nlohmann::json& descIn, GameObject* parent,
                                      const std::shared_ptr<NameScope>& scope, int depth) {
    LoadContext::At at(ctx_, "");
    if (!canDescribeObject(descIn, depth)) return nullptr;
    std::string objName = nameIn(descIn, "Object");
    at.to(objName, "");
    // descriptionOf replaces innerScope when the description places a prefab; otherwise both
    // pointers stay the same, which is how the copy is recognised below.
    std::shared_ptr<NameScope> innerScope = scope;
    std::shared_ptr<nlohmann::json> desc = descriptionOf(descIn, objName, innerScope);
    if (!desc) return nullptr;
    checkObjectKeys(*desc, objName);
    // Runs while the context still has the surrounding scope, so a copy's "parent" names something
    // outside the copy.
    parent = parentOf(*desc, objName, parent);

    // Starts in its parent's space; a "space" key can still change that in applyTransform.
    GameObject* obj = host_.createObject(objName, parent, parent ? parent->space() : Space::World);
    made_.push_back(obj);
    innerScope->objects.push_back(obj);
    // The root of a copy sits in the copy's own scope, so it is also noted for the scope around
    // it. That way resolve can compare its name with those of its neighbours.
    if (innerScope != scope) copiesPlacedIn(scope).push_back(obj);
    obj->source = desc;
    obj->sourceFile = ctx_.file();
    // From here on, names resolve inside the copy first, and steps the fields defer capture that
    // scope.
    LoadContext::At inside(ctx_, objName, ctx_.field, innerScope);
    applyTransform(*obj, *desc);
    loadComponents(*obj, *desc);
    createChildren(*obj, *desc, innerScope, depth);
    return obj;
}

bool SceneLoader::canDescribeObject(const nlohmann::json& desc, int depth) {
    if (!desc.is_object()) {
        LoadContext::At at(ctx_, "", "");
        ctx_.error("an object must be a JSON object, got " + desc.dump());
        return false;
    }
    // The outermost object has depth 0, so 25 levels are accepted. This is what ends a prefab that
    // places itself among its children, since each round adds at least a level.
    if (depth > 24) {
        ctx_.error("objects nested too deep (a prefab that contains itself?)");
        return false;
    }
    return true;
}

// Gives the full description to build from: a plain copy, or the prefab's root with this
// placement's keys laid over it. In the second case scope becomes a new one for the copy and
// objName may change. Returns nullptr after reporting a bad prefab.
std::shared_ptr<nlohmann::json> SceneLoader::descriptionOf(const nlohmann::json& descIn,
                                                           std::string& objName,
                                                           std::shared_ptr<NameScope>& scope) {
    if (!descIn.contains("prefab")) return std::make_shared<nlohmann::json>(descIn);
    LoadContext::At at(ctx_, "prefab");
    if (!descIn["prefab"].is_string()) {
        ctx_.error("expected a prefab path");
        return nullptr;
    }
    std::string path = descIn["prefab"];
    const Prefab* prefab = host_.resources().prefab(path);
    if (!prefab) {
        ctx_.error("missing or broken prefab '" + path + "'");
        return nullptr;
    }
    // The copy's own names resolve before the screen's.
    auto copyScope = std::make_shared<NameScope>();
    copyScope->outer = scope;
    scopes_.push_back({copyScope, {}});
    scope = copyScope;
    // A copy of its own, because the prefab's root is shared by every placement.
    auto desc = std::make_shared<nlohmann::json>(*prefab->root);
    for (auto& [k, v] : descIn.items()) {
        if (k == "prefab") continue;
        // Children add up while other keys replace: a prefab with children A and B placed with
        // child C gives A, B, C, but a "components" list given here takes the place of the
        // prefab's whole list.
        if (k == "children" && desc->contains("children") && (*desc)["children"].is_array() &&
            v.is_array()) {
            for (auto& c : v) (*desc)["children"].push_back(c);
        } else {
            (*desc)[k] = v;
        }
    }
    // The placement's name wins, then the prefab's, then the "Object" fallback passed in.
    objName = nameIn(*desc, objName);
    return desc;
}

// Gets the merged description, so wrong keys in a prefab's root are reported too, under the name
// of the object being made.
void SceneLoader::checkObjectKeys(const nlohmann::json& desc, const std::string& objName) {
    LoadContext::At at(ctx_, objName, "");
    for (auto& [k, v] : desc.items()) {
        if (!knownObjectKey(k)) {
            at.to(k);
            ctx_.error(unknownFieldMessage(k, closestName(k, objectKeys())));
        }
    }
    at.to("name");
    if (desc.contains("name") && !desc["name"].is_string())
        ctx_.error("expected a string, got " + desc["name"].dump());
}

// Only objects already made or already open can be found, as this runs during creation. If the
// name fails, the object stays under the parent it was nested in, so the rest of it can still be
// loaded and checked.
GameObject* SceneLoader::parentOf(const nlohmann::json& desc, const std::string& objName,
                                  GameObject* parent) {
    if (!desc.contains("parent")) return parent;
    LoadContext::At at(ctx_, objName, "parent");
    const auto& p = desc["parent"];
    GameObject* found = p.is_string() ? ctx_.resolve(p.get<std::string>()) : nullptr;
    if (found) return found;
    ctx_.error("no object named " + p.dump() + " earlier in the file");
    return parent;
}

void SceneLoader::loadComponents(GameObject& obj, const nlohmann::json& desc) {
    if (!desc.contains("components")) return;
    const auto& comps = desc["components"];
    if (comps.is_array()) {
        for (auto& c : comps) loadComponent(obj, c);
        return;
    }
    LoadContext::At at(ctx_, "components");
    ctx_.error("expected a list of components");
}

// scope is the copy's own for a prefab, so children added by the placement share names with the
// prefab's children.
void SceneLoader::createChildren(GameObject& obj, const nlohmann::json& desc,
                                 const std::shared_ptr<NameScope>& scope, int depth) {
    if (!desc.contains("children")) return;
    const auto& kids = desc["children"];
    if (kids.is_array()) {
        for (auto& c : kids) createObject(c, &obj, scope, depth + 1);
        return;
    }
    LoadContext::At at(ctx_, "children");
    ctx_.error("expected a list of objects");
}

void SceneLoader::applyTransform(GameObject& obj, const nlohmann::json& d) {
    // Despite its name it handles any kind of value: it skips an absent key, leaving the object's
    // default, and points errors at the key while apply runs.
    auto num = [&](const char* key, auto apply) {
        if (!d.contains(key)) return;
        LoadContext::At at(ctx_, key);
        apply(d[key]);
    };
    num("tag", [&](const nlohmann::json& v) {
        std::string s;
        if (FieldCodec<std::string>::load(v, s, ctx_)) obj.setTag(s);
    });
    num("space", [&](const nlohmann::json& v) {
        if (v == "ui")
            obj.setSpace(Space::Ui);
        else if (v == "world")
            obj.setSpace(Space::World);
        else
            ctx_.error("expected \"ui\" or \"world\", got " + v.dump());
    });
    num("position", [&](const nlohmann::json& v) {
        float p[3] = {0, 0, 0};
        if (loadNumbers(v, p, 2, 3, ctx_, "[x, y] or [x, y, z]", kMaxExtent))
            obj.setPosition({p[0], p[1], p[2]});
    });
    num("rotation", [&](const nlohmann::json& v) {
        float r = 0;
        if (FieldCodec<float>::load(v, r, ctx_)) obj.setRotation(r);
    });
    num("scale", [&](const nlohmann::json& v) {
        if (v.is_number()) {
            if (!numberInRange(v, kMaxScale, false, ctx_)) return;
            // A single number leaves depth alone: 2 gives {2, 2, 1}.
            float s = v.get<float>();
            obj.setScale({s, s, 1});
            return;
        }
        float s[3] = {1, 1, 1};
        if (loadNumbers(v, s, 2, 3, ctx_, "a number or [x, y] or [x, y, z]", kMaxScale))
            obj.setScale({s[0], s[1], s[2]});
    });
    num("size", [&](const nlohmann::json& v) {
        float s[2] = {0, 0};
        if (loadNumbers(v, s, 2, 2, ctx_, "[x, y]", kMaxExtent, true)) obj.setSize({s[0], s[1]});
    });
    num("anchor", [&](const nlohmann::json& v) {
        if (v.is_string()) {
            auto it = namedAnchors().find(v.get<std::string>());
            if (it == namedAnchors().end())
                ctx_.error("unknown anchor " + v.dump());
            else
                obj.setAnchor(it->second);
            return;
        }
        Vec2 a;
        if (FieldCodec<Vec2>::load(v, a, ctx_)) obj.setAnchor(a);
    });
    num("active", [&](const nlohmann::json& v) {
        bool b = true;
        // Written straight to the flag, not through setActive. Components are added after this, so
        // they join an object whose flag is already settled.
        if (FieldCodec<bool>::load(v, b, ctx_)) obj.active_ = b;
    });
    num("persistent", [&](const nlohmann::json& v) {
        bool b = false;
        if (FieldCodec<bool>::load(v, b, ctx_)) obj.setPersistent(b);
    });
}

// Makes one component and loads its fields, then reports what is missing. Without a usable type or
// a known class nothing is added, and the object's other components still load.
void SceneLoader::loadComponent(GameObject& obj, const nlohmann::json& desc) {
    LoadContext::At at(ctx_, "components");
    if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
        ctx_.error("a component needs a \"type\", got " + desc.dump());
        return;
    }
    std::string type = desc["type"];
    at.to("type");
    auto comp = host_.classes().create(type);
    if (!comp) {
        ctx_.error("unknown class '" + type + "'");
        return;
    }
    const ClassInfo* info = comp->classInfo();
    Behaviour* raw = obj.addComponent(std::move(comp));
    // Recorded before its fields are read, so resolve also visits a component with faulty fields.
    components_.push_back(raw);
    std::vector<std::string> fieldNames, misspelt;
    for (auto& [name, f] : info->fields) fieldNames.push_back(name);
    for (auto& [k, v] : desc.items()) {
        if (k == "type" || k == "comment") continue;
        at.to(k);
        auto f = info->fields.find(k);
        if (f == info->fields.end()) {
            // The field it most likely meant is reported here, and nowhere else.
            std::string meant = closestName(k, fieldNames);
            ctx_.error(unknownFieldMessage(k, meant, " of class '" + type + "'"));
            // If "sped" is taken to mean "speed", the error stands at "sped" and "speed" is
            // covered, so it is not also reported as missing. When the screen gives "speed" as
            // well, that value loads as usual and nothing is covered.
            if (!meant.empty() && !desc.contains(meant)) {
                misspelt.push_back(meant);
                ctx_.cover(obj.name(), meant);
            }
            continue;
        }
        // A required field given as null is reported below, as one left out.
        if (f->second.required && v.is_null()) continue;
        // A required list is given in full: a null entry is as good as one left out.
        if (f->second.load(*raw, v, ctx_) && f->second.required && v.is_array())
            for (size_t i = 0; i < v.size(); ++i)
                if (v[i].is_null()) ctx_.error("entry " + std::to_string(i) + " is not set");
    }
    auto isMisspelt = [&](const std::string& name) {
        return std::find(misspelt.begin(), misspelt.end(), name) != misspelt.end();
    };
    // Null counts as not set here, matching the skip in the loop above.
    for (auto& [name, f] : info->fields) {
        if (!f.required || (desc.contains(name) && !desc[name].is_null()) || isMisspelt(name))
            continue;
        at.to(name);
        ctx_.error("is required and not set");
    }
    // A list the class indexes must be there even when the screen leaves it out.
    for (auto& [name, f] : info->fields) {
        // Required fields were dealt with above. What is measured is the list the component holds
        // without any help from the screen: with minLength 3 and one entry of its own, the message
        // says it has 1.
        if (f.required || f.minLength == 0 || !f.length || desc.contains(name) || isMisspelt(name))
            continue;
        size_t n = f.length(*raw);
        if (n >= f.minLength) continue;
        at.to(name);
        ctx_.error("needs at least " + std::to_string(f.minLength) + " entries, has " +
                   (n == 0 ? std::string("none") : std::to_string(n)));
    }
}

// Finds the scope's entry or adds one. The caller uses the reference at once, before scopes_ grows
// again.
std::vector<GameObject*>& SceneLoader::copiesPlacedIn(const std::shared_ptr<NameScope>& scope) {
    for (auto& [s, copies] : scopes_)
        if (s == scope) return copies;
    scopes_.push_back({scope, {}});
    return scopes_.back().second;
}

// Joins the paths noted while fields were loaded with those the component classes list themselves.
// A path can appear more than once.
std::vector<std::string> SceneLoader::templates() const {
    std::vector<std::string> out = ctx_.templates();
    for (Behaviour* b : components_)
        if (b->classInfo())
            out.insert(out.end(), b->classInfo()->prefabs.begin(), b->classInfo()->prefabs.end());
    return out;
}

// The order matters: deferred steps fill in references before the classes validate them, and the
// later checks look at which errors exist by then. The result is false if the caller's error list
// holds anything, even from before this loader.
bool SceneLoader::resolve() {
    for (auto& [scope, copies] : scopes_) {
        // A separate list, because adding the copies' roots to scope->objects would change what
        // name lookups in that scope find.
        std::vector<GameObject*> named = scope->objects;
        named.insert(named.end(), copies.begin(), copies.end());
        reportDuplicateNames(named, ctx_);
    }
    ctx_.runDeferred();
    for (Behaviour* b : components_) {
        if (!b->classInfo() || !b->classInfo()->validate) continue;
        // With no scope, a name looked up during these checks goes directly to the host.
        LoadContext::At at(ctx_, b->object().name(), "", nullptr);
        // A value already refused (left out, say) is not refused again for what it then is.
        size_t before = ctx_.errorCount();
        b->classInfo()->validate(*b, ctx_);
        // If loading reported "speed" as not set and validate then refuses its default value, only
        // the first error stays.
        ctx_.dropRepeatsSince(before);
    }
    // A fault already reported at an object is not reported again as the level it spoils.
    for (Behaviour* b : components_) {
        const ClassInfo* info = b->classInfo();
        // Asked afresh for each component, so an error that one component's needs report at the
        // object also skips the components after it there.
        if (!info || ctx_.hasErrorAtObject(b->object().name())) continue;
        LoadContext::At at(ctx_, b->object().name(), "", nullptr);
        for (auto& need : info->needs) need(*b, ctx_);
        // These checks look at all the objects made, which says something about a screen only when
        // the file is a whole one, not a fragment.
        if (wholeScreen_)
            for (auto& need : info->screenNeeds) need(*b, made_, ctx_);
    }
    // Last, so these steps can ask hasErrorAt about everything the checks reported.
    ctx_.runAfterChecks();
    return !ctx_.failed();
}

}  // namespace eng
