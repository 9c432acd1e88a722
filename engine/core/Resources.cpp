/*
 * Turns sprite, prefab and screen names into file paths, and reads and caches the sprites and
 * prefabs. A lookup tries the cache first, then builds the path, reads the file and stores the
 * result once it has proved usable. The maps hold unique_ptrs, so a returned pointer stays valid
 * while later entries are added. Failures are logged but not cached, so asking again goes back to
 * the disk.
 */
#include "engine/core/Resources.h"

#include <sys/stat.h>

#include <sstream>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/prefs/DurableFs.h"
#include "engine/render/SvgRoot.h"

namespace eng {
namespace {

bool fileExists(const std::string& f) {
    struct stat info {};
    // A directory of that name does not count as a file.
    return ::stat(f.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool readFile(const std::string& f, std::string& out) {
    std::string error;
    return readWholeFile(f, out, error) == ReadStatus::Ok;
}

// PNG: width and height are big-endian words at bytes 16..23.
void pngSize(const std::string& d, float& w, float& h) {
    if (d.size() < 24) return;
    // The uint8_t casts stop a signed char from spreading its sign bit: bytes 0, 0, 1, 44 give 1 *
    // 256 + 44 = 300.
    auto word = [&](size_t o) {
        return (uint32_t(uint8_t(d[o])) << 24) | (uint32_t(uint8_t(d[o + 1])) << 16) |
               (uint32_t(uint8_t(d[o + 2])) << 8) | uint32_t(uint8_t(d[o + 3]));
    };
    w = float(word(16));
    h = float(word(20));
}

}  // namespace

Resources::Resources(std::string assetsDir) : dir_(std::move(assetsDir)) {}

std::string Resources::spriteFile(const std::string& path, bool& svg) const {
    std::string base = dir_ + "/sprites/" + path;
    svg = true;
    // The SVG wins when both files exist.
    if (fileExists(base + ".svg")) return base + ".svg";
    svg = false;
    if (fileExists(base + ".png")) return base + ".png";
    return {};
}

bool Resources::spriteExists(const std::string& path) const {
    bool svg;
    return sprites_.count(path) || !spriteFile(path, svg).empty();
}

const Sprite* Resources::sprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second.get();
    bool svg = true;
    std::string file = spriteFile(path, svg);
    auto s = std::make_unique<Sprite>();
    if (file.empty() || !readFile(file, s->data)) {
        log("Missing sprite: " + path);
        return nullptr;
    }
    s->path = path;
    s->file = file;
    s->svg = svg;
    if (svg)
        SvgRoot::naturalSize(s->data, s->width, s->height);
    else
        pngSize(s->data, s->width, s->height);
    // One bad side replaces both, so 0 x 120 becomes 64 x 64.
    if (s->width <= 0 || s->height <= 0) s->width = s->height = 64;
    return (sprites_[path] = std::move(s)).get();
}

std::string Resources::sceneFile(const std::string& name) const {
    for (auto& d : sceneDirs_)
        if (fileExists(d + "/" + name + ".json")) return d + "/" + name + ".json";
    // Not checked for existence: a missing file shows up when it is read.
    return dir_ + "/scenes/" + name + ".json";
}

std::string Resources::prefabFile(const std::string& path) const {
    return dir_ + "/" + path + ".json";
}

bool Resources::prefabExists(const std::string& path) const {
    return prefabs_.count(path) || fileExists(prefabFile(path));
}

std::optional<nlohmann::json> Resources::readJson(const std::string& file, std::string& error) {
    std::string text;
    if (readWholeFile(file, text, error) != ReadStatus::Ok) {
        error = file + ": cannot read the file";
        return std::nullopt;
    }
    auto doc = parseJson(text, error);
    // What parseJson left in error becomes the tail of the new message.
    if (!doc) error = file + ": malformed JSON: " + error;
    return doc;
}

const Prefab* Resources::prefab(const std::string& path) {
    if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second.get();
    std::string error;
    std::string file = prefabFile(path);
    auto j = readJson(file, error);
    if (!j) {
        log(fileExists(file) ? error : "Missing prefab: " + path);
        return nullptr;
    }
    const nlohmann::json* root = nullptr;
    // contains comes before [], which on a non-const object would insert a missing key.
    if (j->is_object() && j->contains("objects") && (*j)["objects"].is_array() &&
        (*j)["objects"].size() == 1)
        root = &(*j)["objects"][0];
    if (!root || !root->is_object()) {
        log(file + ": a prefab holds exactly one root object under \"objects\"");
        return nullptr;
    }
    auto p = std::make_unique<Prefab>();
    p->path = path;
    p->file = file;
    // A copy, because j ends with this call while the prefab stays in the cache.
    p->root = std::make_shared<nlohmann::json>(*root);
    return (prefabs_[path] = std::move(p)).get();
}

}  // namespace eng
