#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {

// A screen fragment reused by many screens ("Prefabs/GameWins" -> assets/Prefabs/GameWins.json).
struct Prefab {
    std::string path, file;
    std::shared_ptr<const nlohmann::json> root;  // the one root object
};

// Loads sprites, prefabs and screen files by path, once per run.
class Resources {
public:
    explicit Resources(std::string assetsDir);
    const std::string& assetsDir() const { return dir_; }

    // nullptr, with a log line naming the path, when the file is missing or unreadable.
    const Sprite* sprite(const std::string& path);
    const Prefab* prefab(const std::string& path);
    // Like the above without the log line: for checks that report on their own.
    bool spriteExists(const std::string& path) const;
    bool prefabExists(const std::string& path) const;

    std::string sceneFile(const std::string& name) const;
    // Screens found here come before the game's own (test fixtures).
    void addSceneDir(const std::string& dir) { sceneDirs_.insert(sceneDirs_.begin(), dir); }
    std::string prefabFile(const std::string& path) const;
    // Parses a JSON file; on failure returns nullopt and sets error to a message with the file.
    static std::optional<nlohmann::json> readJson(const std::string& file, std::string& error);

    size_t spriteCount() const { return sprites_.size(); }

private:
    std::string spriteFile(const std::string& path, bool& svg) const;
    std::string dir_;
    std::vector<std::string> sceneDirs_;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<Prefab>> prefabs_;
};

}  // namespace eng
