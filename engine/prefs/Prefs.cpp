/*
 * Serves integers from a map in memory, filled once from disk on opening. Setters change only that
 * map; save() hands the whole of it to the file.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/DurableFs.h"
#include "engine/prefs/PrefsFile.h"

namespace eng {

Prefs::Prefs() = default;
Prefs::~Prefs() = default;

// Relies on file_ being declared before values_: members initialise in that order, so load() has
// its file.
Prefs::Prefs(std::unique_ptr<PrefsFile> file) : file_(std::move(file)), values_(file_->load()) {}

std::unique_ptr<Prefs> Prefs::openFile(const std::string& dataDir, std::string& error) {
    if (!checkWritable(dataDir, error)) return nullptr;
    return std::unique_ptr<Prefs>(new Prefs(std::make_unique<PrefsFile>(dataDir)));
}

bool Prefs::checkWritable(const std::string& dataDir, std::string& error) {
    return checkDirectoryWritable(dataDir, error);
}

int32_t Prefs::getInt(const std::string& key, int32_t def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

void Prefs::setInt(const std::string& key, int32_t value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    // A new key counts as a change whatever its value, so storing 0 under an absent key still gets
    // saved.
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

bool Prefs::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

std::vector<std::string> Prefs::keys() const {
    std::vector<std::string> names;
    names.reserve(values_.size());
    for (const auto& entry : values_) names.push_back(entry.first);
    return names;
}

bool Prefs::save() {
    if (!dirty_ || !file_) return true;
    if (!file_->save(values_)) return false;
    // Cleared before the callback, so a setInt made there stays marked for the next save.
    dirty_ = false;
    if (afterSave_) afterSave_();
    return true;
}

}  // namespace eng
