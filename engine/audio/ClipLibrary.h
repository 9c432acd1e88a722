#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Every sound of the game, rendered once from the recipes in ASSETS/sounds/*.json and kept by
// file stem ("bomb" for sounds/bomb.json). Clips stay put until the next load().
class ClipLibrary {
public:
    // Renders every recipe. A malformed one is skipped and leaves a line in errors() naming
    // its file and field; returns true when there was none. With a `diskDir`, long loops are
    // kept there and played from disk (ClipDiskCache), and read back rather than rendered by a
    // later load; a folder that takes no file leaves them in memory, with one log line.
    bool load(const std::string& assetsRoot, const std::string& diskDir = "");
    const std::vector<std::string>& errors() const { return errors_; }
    // One recipe's text into clip; false with the reason (no file name) in error.
    static bool render(const std::string& recipeText, const std::string& name, AudioClip& clip,
                       std::string& error);

    // nullptr, and a log line, for a name with no clip.
    const AudioClip* clip(const std::string& name) const;
    std::vector<std::string> names() const;

    // Writes every clip as DIR/NAME.wav, creating DIR; false (and a log line) on any failure.
    bool dumpWavs(const std::string& dir) const;

private:
    std::map<std::string, AudioClip> clips_;
    std::vector<std::string> errors_;
};

}  // namespace eng
