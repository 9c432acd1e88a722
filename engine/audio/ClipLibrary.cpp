#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/audio/ClipDiskCache.h"
#include "engine/audio/RecipeRenderer.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/prefs/DurableFs.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// One file's outcome; an empty error means the clip is good.
struct Rendered {
    AudioClip clip;
    std::string error;
};

// Out of memory, say: one sound lost is no reason to lose the game.
template <typename Render>
bool renderSafely(std::string& error, Render render) {
    try {
        return render();
    } catch (const std::exception& e) {
        error = std::string("cannot be rendered: ") + e.what();
    }
    return false;
}

// A kept clip of a disk that can no longer take files stays in memory, said once.
struct DiskKeeping {
    const ClipDiskCache* disk = nullptr;
    bool failed = false;
};

// A long loop is rendered straight into its file; whatever keeps it from the disk, in memory.
bool renderRecipe(const SoundRecipe& recipe, uint64_t key, DiskKeeping& keeping, AudioClip& clip,
                  std::string& error) {
    const size_t samples = size_t(RecipeRenderer::clipFrames(recipe)) * AudioClip::kChannels;
    if (keeping.disk && !keeping.failed && ClipDiskCache::worthKeeping(samples, recipe.loop)) {
        bool kept = false;
        std::string why;
        bool rendered = renderSafely(error, [&] {
            auto render = [&](ClipStore& store) { RecipeRenderer::render(recipe, store); };
            kept = keeping.disk->make(key, clip, samples, render, why);
            return true;
        });
        if (!rendered || kept) return rendered;
        log("audio: " + why + "; long sounds stay in memory");
        keeping.failed = true;
    }
    return renderSafely(error, [&] {
        RecipeRenderer::render(recipe, clip);
        return true;
    });
}

// A recipe's text made into its clip: the one way from text to samples, kept on disk or not.
bool renderText(const std::string& text, uint64_t key, DiskKeeping& keeping, AudioClip& clip,
                std::string& error) {
    auto json = parseJson(text, error);
    if (!json) {
        error = "is not valid JSON: " + error;
        return false;
    }
    std::optional<SoundRecipe> recipe = Synth::read(*json, error);
    return recipe && renderRecipe(*recipe, key, keeping, clip, error);
}

Rendered renderFile(const fs::path& file, DiskKeeping& keeping) {
    Rendered r;
    r.clip.name = file.stem().string();
    std::string where = "sounds/" + file.filename().string() + ": ";
    std::string text, error;
    if (readWholeFile(file.string(), text, error) != ReadStatus::Ok) {
        r.error = where + "cannot be read";
        return r;
    }
    const uint64_t key = keeping.disk ? ClipDiskCache::keyOf(text) : 0;
    if (keeping.disk && keeping.disk->find(key, r.clip)) return r;
    if (!renderText(text, key, keeping, r.clip, error)) r.error = where + error;
    return r;
}

}  // namespace

bool ClipLibrary::render(const std::string& recipeText, const std::string& name, AudioClip& clip,
                         std::string& error) {
    clip.name = name;
    DiskKeeping inMemory;
    return renderText(recipeText, 0, inMemory, clip, error);
}

bool ClipLibrary::load(const std::string& assetsRoot, const std::string& diskDir) {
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
    std::optional<ClipDiskCache> disk;
    if (!diskDir.empty()) disk.emplace(diskDir);
    DiskKeeping keeping{disk ? &*disk : nullptr};
    std::vector<Rendered> rendered(files.size());
    for (size_t i : bySize) rendered[i] = renderFile(files[i], keeping);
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

// The pointer goes straight into the map, whose nodes do not move when other clips are added.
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
        std::string error, path = (fs::path(dir) / (name + ".wav")).string();
        if (!(clip.onDisk() ? ClipDiskCache::copyAsWav(clip, path, error)
                            : WavWriter::write(clip, path, error))) {
            log("audio: " + error);
            ok = false;
        }
    }
    return ok;
}

}  // namespace eng
