#include "engine/prefs/DurableFs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace eng {
namespace {

bool fail(std::string& error, const std::string& what, const std::string& path) {
    error = what + " " + path + ": " + std::strerror(errno);
    return false;
}

}  // namespace

ReadStatus readWholeFile(const std::string& path, std::string& contents, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT) return ReadStatus::Missing;
        fail(error, "cannot open", path);
        return ReadStatus::Failed;
    }
    contents.clear();
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) contents.append(buffer, got);
    bool ok = !std::ferror(f);
    if (!ok) fail(error, "cannot read", path);
    std::fclose(f);
    return ok ? ReadStatus::Ok : ReadStatus::Failed;
}

bool writeFileSynced(const std::string& path, const std::string& contents, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail(error, "cannot create", path);
    bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size() &&
              std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    if (!ok) fail(error, "cannot write", path);
    if (std::fclose(f) != 0 && ok) ok = fail(error, "cannot close", path);
    if (!ok) ::unlink(path.c_str());
    return ok;
}

bool replaceWithLink(const std::string& from, const std::string& to, std::string& error) {
    const std::string scratch = to + ".tmp";
    // A crash may have left the scratch name behind; link refuses to replace it.
    if (::unlink(scratch.c_str()) != 0 && errno != ENOENT)
        return fail(error, "cannot remove", scratch);
    if (::link(from.c_str(), scratch.c_str()) != 0)
        return fail(error, "cannot link " + from + " to", scratch);
    return renameFile(scratch, to, error);
}

bool renameFile(const std::string& from, const std::string& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return fail(error, "cannot rename " + from + " to", to);
    return true;
}

bool syncDirectory(const std::string& dir, std::string& error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return fail(error, "cannot open folder", dir);
    bool ok = ::fsync(fd) == 0;
    if (!ok) fail(error, "cannot sync folder", dir);
    ::close(fd);
    return ok;
}

bool keepAside(const std::string& path, bool removeOriginal, std::string& asidePath,
               std::string& error) {
    const std::string stem = path + ".damaged-" + std::to_string(std::time(nullptr));
    for (int n = 1;; ++n) {
        asidePath = n == 1 ? stem : stem + "-" + std::to_string(n);
        // link, unlike rename, fails instead of replacing a file set aside earlier.
        if (::link(path.c_str(), asidePath.c_str()) == 0) break;
        if (errno != EEXIST) return fail(error, "cannot link " + path + " to", asidePath);
    }
    if (removeOriginal && ::unlink(path.c_str()) != 0) return fail(error, "cannot remove", path);
    return true;
}

bool checkDirectoryWritable(const std::string& dir, std::string& error) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            error = "the data folder " + dir + " does not exist";
            return false;
        }
        return fail(error, "cannot reach the data folder", dir);
    }
    if (!S_ISDIR(info.st_mode)) {
        error = "the data folder " + dir + " is not a folder";
        return false;
    }
    const std::string probe = dir + "/.write-probe-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        error = "the data folder " + dir + " is not writable: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace eng
