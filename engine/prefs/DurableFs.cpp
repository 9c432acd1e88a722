#include "engine/prefs/DurableFs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace eng {
namespace {

// Reads errno, so call it before close or anything else that may overwrite it. The constant false
// lets callers fail and return in one statement.
bool fail(std::string& error, const std::string& what, const std::string& path) {
    error = what + " " + path + ": " + std::strerror(errno);
    return false;
}

// Writes all of `contents` and flushes it to the disk; errno tells why not.
bool writeAllSynced(int fd, const std::string& contents) {
    for (size_t done = 0; done < contents.size();) {
        ssize_t put = ::write(fd, contents.data() + done, contents.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        done += size_t(put);
    }
    return ::fsync(fd) == 0;
}

// A hard link where the file system has them; where it has none (a browser's files, some memory
// cards) a copy, made as a link is: it fails with EEXIST on a name already taken.
bool linkOrCopy(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EMLINK && errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    std::string contents, why;
    if (readWholeFile(from, contents, why) != ReadStatus::Ok) {
        errno = EIO;
        return false;
    }
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAllSynced(fd, contents);
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) ::unlink(to.c_str());
    errno = saved;
    return ok;
}

}  // namespace

ReadStatus readWholeFile(const std::string& path, std::string& contents, std::string& error) {
    // O_NONBLOCK: opening a pipe nobody writes to would otherwise wait for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary outcome, so error is left untouched.
        if (errno == ENOENT) return ReadStatus::Missing;
        fail(error, "cannot open", path);
        return ReadStatus::Failed;
    }
    struct stat info {};
    // Checks the open descriptor rather than the path, so the file examined is the very one read
    // below, even if the name is changed meanwhile.
    if (::fstat(fd, &info) != 0) {
        fail(error, "cannot read", path);
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        ::close(fd);
        return ReadStatus::NotRegular;
    }
    contents.clear();
    char buffer[4096];
    ssize_t got;
    // A read may return less than the buffer holds; only 0 means the end. A file of 10000 bytes
    // can arrive as 4096, 4096 and 1808, then 0. After a failure contents may hold the part read
    // so far.
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            fail(error, "cannot read", path);
            ::close(fd);
            return ReadStatus::Failed;
        }
        contents.append(buffer, size_t(got));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

int createScratchFile(const std::string& path, std::string& error, bool readBack) {
    // Whatever a crash or someone else left under this name goes, links included, and the file
    // is made new: a planted link is never written through.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        fail(error, "cannot remove", path);
        return -1;
    }
    int fd =
        ::open(path.c_str(),
               (readBack ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) fail(error, "cannot create", path);
    return fd;
}

bool writeFileSynced(const std::string& path, const std::string& contents, std::string& error) {
    int fd = createScratchFile(path, error);
    if (fd < 0) return false;
    bool ok = writeAllSynced(fd, contents) || fail(error, "cannot write", path);
    if (::close(fd) != 0 && ok) ok = fail(error, "cannot close", path);
    if (!ok) ::unlink(path.c_str());
    return ok;
}

bool replaceWithLink(const std::string& from, const std::string& to, std::string& error) {
    const std::string scratch = to + ".tmp";
    // A crash may have left the scratch name behind; link refuses to replace it.
    if (::unlink(scratch.c_str()) != 0 && errno != ENOENT)
        return fail(error, "cannot remove", scratch);
    if (!linkOrCopy(from, scratch)) return fail(error, "cannot link " + from + " to", scratch);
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
        if (linkOrCopy(path, asidePath)) break;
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
    // The process id keeps two running programs from removing each other's probe.
    const std::string probe = dir + "/.write-probe-" + std::to_string(::getpid());
    std::string why;
    int fd = createScratchFile(probe, why);
    if (fd < 0) {
        error = "the data folder " + dir + " is not writable: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace eng
