#pragma once
#include <string>

#include "engine/prefs/PrefsCodec.h"

namespace eng {

// prefs.json in the data folder, its backup and its scratch file. Whatever instant a save is cut
// short at, prefs.json or prefs.json.bak holds one whole earlier or later state.
class PrefsFile {
public:
    static constexpr const char* kFileName = "prefs.json";

    explicit PrefsFile(const std::string& dataDir);

    // The newest readable state: prefs.json, else the backup, else nothing. A file that does not
    // parse is moved aside, so no later save can overwrite it.
    PrefsValues load();
    bool save(const PrefsValues& values);

    const std::string& path() const { return main_; }

private:
    bool readInto(const std::string& path, PrefsValues& values);

    std::string dir_;
    std::string main_;
    std::string backup_;
    std::string scratch_;
    // A file whose unreadable values the next save must copy aside before replacing it.
    std::string keepBeforeSave_;
};

}  // namespace eng
