/*
 * Keeps a map of integer settings on disk in a way that survives damaged files and interrupted
 * saves. Loading tries the main file, then the backup, and moves aside what it cannot decode.
 * Saving fills a scratch file, makes the old main file the backup, then renames the scratch file
 * into place. keepBeforeSave_ carries a warning from loading to the next save.
 */
#include "engine/prefs/PrefsFile.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/DurableFs.h"

namespace eng {

PrefsFile::PrefsFile(const std::string& dataDir)
    : dir_(dataDir),
      main_(dataDir + "/" + kFileName),
      backup_(main_ + ".bak"),
      scratch_(main_ + ".tmp") {}

PrefsValues PrefsFile::load() {
    PrefsValues values;
    if (readInto(main_, values)) return values;
    if (readInto(backup_, values)) {
        log("prefs: using the backup " + backup_);
        return values;
    }
    return {};
}

bool PrefsFile::readInto(const std::string& path, PrefsValues& values) {
    std::string text, error;
    ReadStatus status = readWholeFile(path, text, error);
    if (status == ReadStatus::Missing) return false;
    if (status == ReadStatus::Failed) {
        log("prefs: " + error);
        return false;
    }
    // A pipe or a device under the name is set aside like a damaged file, so saves can go on.
    std::optional<DecodedPrefs> decoded;
    if (status == ReadStatus::Ok) decoded = decodePrefs(text);
    if (!decoded) {
        const char* what = status == ReadStatus::Ok ? "is damaged" : "is not a regular file";
        std::string aside;
        if (keepAside(path, /*removeOriginal=*/true, aside, error)) {
            log("prefs: " + path + " " + what + "; kept as " + aside);
        } else {
            log("prefs: " + path + " " + what + " and could not be set aside: " + error);
        }
        return false;
    }
    for (const auto& [key, found] : decoded->badValues) {
        log("prefs: " + path + ": \"" + key + "\" holds " + found +
            ", not a 32-bit integer; reading the default");
    }
    if (!decoded->badValues.empty()) keepBeforeSave_ = path;
    // Set only on success, so load() can hand the same still empty map on to the backup.
    values = std::move(decoded->values);
    return true;
}

bool PrefsFile::save(const PrefsValues& values) {
    std::string error, aside;
    std::error_code ec;
    if (!keepBeforeSave_.empty() && std::filesystem::exists(keepBeforeSave_, ec)) {
        if (!keepAside(keepBeforeSave_, /*removeOriginal=*/false, aside, error)) {
            log("prefs: not saving, the file with unreadable values could not be kept: " + error);
            return false;
        }
        log("prefs: kept " + keepBeforeSave_ + " as " + aside + " before replacing it");
        // Cleared only once the copy exists; after a failed copy the path stays and the next save
        // tries again.
        keepBeforeSave_.clear();
    }
    const bool hadMain = std::filesystem::exists(main_, ec);
    // The chain stops at the first failure, so the main file is replaced only after the scratch
    // file is written. Without a main file, as after load() moved a damaged one aside, the
    // existing backup is left alone.
    bool ok = writeFileSynced(scratch_, encodePrefs(values), error) &&
              (!hadMain || replaceWithLink(main_, backup_, error)) &&
              renameFile(scratch_, main_, error) && syncDirectory(dir_, error);
    if (!ok) {
        log("prefs: save failed: " + error);
        std::filesystem::remove(scratch_, ec);
    }
    return ok;
}

}  // namespace eng
