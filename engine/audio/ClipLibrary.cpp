#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/prefs/DurableFs.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct Rendered {
    AudioClip clip;
    std::string error;
};

Rendered renderFile(const fs::path& file) {
    Rendered r;
    std::string where = "sounds/" + file.filename().string() + ": ";
    std::string text, error;
    if (readWholeFile(file.string(), text, error) != ReadStatus::Ok) {
        r.error = where + "cannot be read";
        return r;
    }
    if (!ClipLibrary::render(text, file.stem().string(), r.clip, error)) r.error = where + error;
    return r;
}

}  // namespace

bool ClipLibrary::render(const std::string& recipeText, const std::string& name, AudioClip& clip,
                         std::string& error) {
    clip.name = name;
    auto recipe = parseJson(recipeText, error);
    if (!recipe) {
        error = "is not valid JSON: " + error;
        return false;
    }
    try {
        if (Synth::render(*recipe, clip, error)) return true;
    } catch (const std::exception& e) {
        // Out of memory, say: one sound lost is no reason to lose the game.
        error = std::string("cannot be rendered: ") + e.what();
    }
    return false;
}

bool ClipLibrary::load(const std::string& assetsRoot) {
    clips_.clear();
    errors_.clear();
    fs::path dir = fs::path(assetsRoot) / "sounds";
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (ec) errors_.push_back(dir.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    // One recipe at a time, the biggest first. The song's voices are the start's largest
    // holding, and the other recipes' clips and working buffers made beside them only added to
    // it; the song's voices are rendered on threads of their own, which is where threads pay.
    std::vector<size_t> bySize(files.size());
    for (size_t i = 0; i < files.size(); ++i) bySize[i] = i;
    std::vector<uintmax_t> sizes(files.size());
    std::error_code unsized;  // a file that cannot be sized is rendered first, which is harmless
    for (size_t i = 0; i < files.size(); ++i) sizes[i] = fs::file_size(files[i], unsized);
    std::stable_sort(bySize.begin(), bySize.end(),
                     [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    std::vector<Rendered> rendered(files.size());
    for (size_t i : bySize) rendered[i] = renderFile(files[i]);
    for (Rendered& r : rendered) {
        if (!r.error.empty()) {
            log("audio: " + r.error);
            errors_.push_back(r.error);
            continue;
        }
        std::string name = r.clip.name;
        clips_[name] = std::move(r.clip);
    }
    return errors_.empty();
}

const AudioClip* ClipLibrary::clip(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        log("audio: no sound called \"" + name + "\"");
        return nullptr;
    }
    return &it->second;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

bool ClipLibrary::dumpWavs(const std::string& dir) const {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        log("audio: cannot create " + dir + ": " + ec.message());
        return false;
    }
    bool ok = true;
    for (const auto& [name, clip] : clips_) {
        std::string error;
        if (!WavWriter::write(clip, (fs::path(dir) / (name + ".wav")).string(), error)) {
            log("audio: " + error);
            ok = false;
        }
    }
    return ok;
}

}  // namespace eng
