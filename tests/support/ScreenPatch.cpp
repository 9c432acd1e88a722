/*
 * Edits a screen's JSON in memory and writes the result to a temporary folder, leaving the source
 * file untouched. Each patch finds its object by name, then sets or erases one field.
 */
#include "support/ScreenPatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Searches depth first, a parent before its children, and the first match wins when names repeat.
// The pointer leads into the caller's tree, so edits through it change the screen itself.
nlohmann::json* findObject(nlohmann::json& list, const std::string& name) {
    for (auto& o : list) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (auto* c = findObject(o["children"], name)) return c;
    }
    return nullptr;
}

void setOrErase(nlohmann::json& target, const std::string& key, const nlohmann::json& value) {
    if (value.is_null())
        target.erase(key);
    else
        target[key] = value;
}

bool apply(nlohmann::json& screen, const Patch& p) {
    nlohmann::json* o = findObject(screen["objects"], p.object);
    if (!o) {
        ADD_FAILURE() << "the screen has no object '" << p.object << "'";
        return false;
    }
    // An empty component name means the field belongs to the object itself.
    if (p.component.empty()) {
        setOrErase(*o, p.field, p.value);
        return true;
    }
    for (auto& c : (*o)["components"])
        if (c.value("type", "") == p.component) {
            setOrErase(c, p.field, p.value);
            return true;
        }
    ADD_FAILURE() << "object '" << p.object << "' has no " << p.component;
    return false;
}

struct CopyRoot {
    // The process id keeps test programs running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("qz_patched_" + std::to_string(getpid()));
    int count = 0;
    ~CopyRoot() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        fs::remove_all(root, ec);
    }
};

}  // namespace

bool applyPatches(nlohmann::json& screen, const std::vector<Patch>& patches) {
    for (auto& p : patches)
        if (!apply(screen, p)) return false;
    return true;
}

fs::path freshCopyFolder() {
    static CopyRoot copies;
    // Numbered folders let the same screen be patched repeatedly without overwriting an earlier
    // copy.
    fs::path p = copies.root / std::to_string(copies.count++);
    fs::create_directories(p);
    return p;
}

fs::path writePatchedCopy(const std::string& file, const std::string& name,
                          const std::vector<Patch>& patches) {
    std::ifstream in(file);
    nlohmann::json screen = nlohmann::json::parse(in);
    if (!applyPatches(screen, patches)) return {};
    fs::path dir = freshCopyFolder();
    // The temporary stream closes at the end of this statement, so the file is written out before
    // the folder is returned.
    std::ofstream(dir / (name + ".json")) << screen.dump(2);
    return dir;
}
