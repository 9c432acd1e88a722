/*
 * Gathers every problem into one list instead of stopping at the first. Scene and prefab files are
 * test-loaded through the engine, then the paths that each registered class declares are looked
 * up, and last the settings, the goal lines and the sounds are checked. The engine passed in must
 * already have its assets folder and its classes, since those two decide what is looked at.
 */
#include "app/AssetCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/ClipLibrary.h"
#include "engine/runtime/Engine.h"
#include "game/screens/GoalLines.h"
#include "game/services/SettingsCheck.h"

namespace fs = std::filesystem;

namespace {

// A folder that cannot be opened or read on sets ec and ends the loop, so the list comes back
// empty or partial. Sorting keeps the report's order the same whatever order the file system lists
// in.
std::vector<fs::path> jsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> checkAssets(eng::Engine& engine) {
    std::vector<std::string> problems;
    const std::string& root = engine.resources().assetsDir();
    auto report = [&](const std::vector<eng::LoadError>& errors) {
        for (auto& e : errors) problems.push_back(e.text());
    };
    for (auto& f : jsonFiles(fs::path(root) / "scenes"))
        report(engine.checkFile(f.string(), false));
    for (auto& f : jsonFiles(fs::path(root) / "Prefabs"))
        report(engine.checkFile(f.string(), true));

    for (const eng::ClassInfo* c : engine.classes().all()) {
        for (auto& s : c->sprites)
            if (!engine.resources().spriteExists(s))
                problems.push_back(c->name + " loads the sprite '" + s + "', which does not exist");
        for (auto& p : c->prefabs)
            if (!engine.resources().prefabExists(p))
                problems.push_back(c->name + " loads the prefab '" + p + "', which does not exist");
        for (auto& s : c->scenes)
            if (!fs::exists(engine.resources().sceneFile(s)))
                problems.push_back(c->name + " opens the screen '" + s + "', which does not exist");
    }

    for (auto& p : checkSettingsFile(root)) problems.push_back(p);
    for (auto& p : GoalLines::check(root)) problems.push_back(p);

    eng::ClipLibrary clips;
    clips.load(root);
    for (auto& e : clips.errors()) problems.push_back(e);
    return problems;
}
