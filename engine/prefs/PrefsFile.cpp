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
    switch (readWholeFile(path, text, error)) {
        case ReadStatus::Missing:
            return false;
        case ReadStatus::Failed:
            log("prefs: " + error);
            return false;
        case ReadStatus::Ok:
            break;
    }
    auto decoded = decodePrefs(text);
    if (!decoded) {
        std::string aside;
        if (keepAside(path, /*removeOriginal=*/true, aside, error)) {
            log("prefs: " + path + " is damaged; kept as " + aside);
        } else {
            log("prefs: " + path + " is damaged and could not be set aside: " + error);
        }
        return false;
    }
    for (const auto& [key, found] : decoded->badValues) {
        log("prefs: " + path + ": \"" + key + "\" holds " + found +
            ", not a 32-bit integer; reading the default");
    }
    if (!decoded->badValues.empty()) keepBeforeSave_ = path;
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
        keepBeforeSave_.clear();
    }
    const bool hadMain = std::filesystem::exists(main_, ec);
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
