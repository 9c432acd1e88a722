#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LoadContext.h"

namespace eng {

class GameObject;
class Behaviour;

// Builds objects from screen data in two phases: create every object and component and fill
// plain fields, then resolve names and check bindings and class rules, then report. Nothing
// is handed to the engine's loop unless the whole part loaded.
class SceneLoader {
public:
    // `wholeScreen`: the data is a screen of its own, not a prefab or a part spawned into one,
    // so what a class needs of the whole screen is checked too.
    SceneLoader(ObjectHost& host, std::string file, std::vector<LoadError>& errors,
                bool wholeScreen = false);

    // Phase one for a list of object descriptions (or one) under parent.
    void create(const nlohmann::json& list, GameObject* parent);
    // Phase two; true when no error was reported.
    bool resolve();
    const std::vector<GameObject*>& made() const { return made_; }
    // The prefabs the loaded data copies later: named by its template fields and spawned by the
    // code of its classes.
    std::vector<std::string> templates() const;

private:
    GameObject* createObject(const nlohmann::json& desc, GameObject* parent,
                             const std::shared_ptr<NameScope>& scope, int depth);
    // The steps of createObject, in order.
    bool canDescribeObject(const nlohmann::json& desc, int depth);
    // The object's own data, or a prefab's with desc laid over it; a prefab copy gets its own
    // name scope and may rename the object.
    std::shared_ptr<nlohmann::json> descriptionOf(const nlohmann::json& desc, std::string& objName,
                                                  std::shared_ptr<NameScope>& scope);
    void checkObjectKeys(const nlohmann::json& desc, const std::string& objName);
    GameObject* parentOf(const nlohmann::json& desc, const std::string& objName,
                         GameObject* parent);
    void loadComponents(GameObject& obj, const nlohmann::json& desc);
    void createChildren(GameObject& obj, const nlohmann::json& desc,
                        const std::shared_ptr<NameScope>& scope, int depth);
    void loadComponent(GameObject& obj, const nlohmann::json& desc);
    void applyTransform(GameObject& obj, const nlohmann::json& desc);
    std::vector<GameObject*>& copiesPlacedIn(const std::shared_ptr<NameScope>& scope);

    ObjectHost& host_;
    LoadContext ctx_;
    std::vector<GameObject*> made_;
    std::vector<Behaviour*> components_;
    // Every scope of the load, with the roots of the prefab copies placed in it.
    std::vector<std::pair<std::shared_ptr<NameScope>, std::vector<GameObject*>>> scopes_;
    bool wholeScreen_ = false;
};

}  // namespace eng
