#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefsCodec.h"

namespace eng {

class PrefsFile;

// Named 32-bit integers that outlive the program. Only keys that were set are stored, and keys
// this build does not know are carried through saves untouched. Main thread only.
class Prefs {
public:
    // Kept in memory only; save() has nothing to do.
    Prefs();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Backed by prefs.json in dataDir. Null, with a message fit for the player in error, when
    // the folder is missing or cannot be written.
    static std::unique_ptr<Prefs> openFile(const std::string& dataDir, std::string& error);
    static bool checkWritable(const std::string& dataDir, std::string& error);

    int32_t getInt(const std::string& key, int32_t def) const;
    void setInt(const std::string& key, int32_t value);
    bool hasKey(const std::string& key) const;
    // Sorted.
    std::vector<std::string> keys() const;

    // Writes only when something changed since the last successful save. On failure it logs,
    // keeps the previous file and the unsaved values, and returns false.
    bool save();
    // Called after each save that wrote the file: where the folder is only a copy of the real
    // storage (a browser's), this writes it through.
    void setAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }

private:
    explicit Prefs(std::unique_ptr<PrefsFile> file);

    std::unique_ptr<PrefsFile> file_;
    PrefsValues values_;
    bool dirty_ = false;
    std::function<void()> afterSave_;
};

}  // namespace eng
