/*
 * Writes a neighbour with ".tmp" added and renames it over the target only if that worked; a
 * failed rename deletes the neighbour.
 */
#include "game/services/desktop/ReplaceTextFile.h"

#include <unistd.h>

#include "engine/prefs/DurableFs.h"

bool replaceTextFile(const std::string& path, const std::string& contents, std::string& error) {
    const std::string scratch = path + ".tmp";
    if (!eng::writeFileSynced(scratch, contents, error)) return false;
    if (eng::renameFile(scratch, path, error)) return true;
    ::unlink(scratch.c_str());
    return false;
}
