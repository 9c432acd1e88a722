#include "game/services/desktop/ReplaceTextFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool replaceTextFile(const std::string& path, const std::string& contents, std::string& error) {
    const std::string scratch = path + ".tmp";
    std::FILE* f = std::fopen(scratch.c_str(), "wb");
    if (!f) {
        error = "cannot create " + scratch + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size() &&
              std::fflush(f) == 0;
    if (!ok) error = "cannot write " + scratch + ": " + std::strerror(errno);
    if (std::fclose(f) != 0 && ok) {
        error = "cannot write " + scratch + ": " + std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(scratch.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + scratch + " to " + path + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(scratch.c_str());
    return ok;
}
