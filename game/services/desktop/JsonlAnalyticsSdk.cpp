/*
 * Appends every event as one JSON line to a file, after mending at construction what an earlier
 * run left there. The repair comes before any logEvent(), because an append relies on the file
 * ending in a newline. Each event opens and closes the file by itself, so writing resumes as soon
 * as the file can be written again; an event that fails is dropped and not tried later.
 */
#include "game/services/desktop/JsonlAnalyticsSdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/prefs/DurableFs.h"
#include "game/services/IsoLocalTime.h"
#include "game/services/desktop/ReplaceTextFile.h"

namespace {

bool isEventLine(const std::string& line) {
    std::string error;
    auto parsed = eng::parseJson(line, error);
    if (!parsed) return false;
    const nlohmann::json& j = *parsed;
    // Four fields in total and four names checked leave no room for an extra one: a line with a
    // fifth field counts as bad.
    return j.is_object() && j.size() == 4 && j.contains("event") && j["event"].is_string() &&
           j.contains("param") && j["param"].is_string() && j.contains("value") &&
           j["value"].is_number_integer() && j.contains("time") && j["time"].is_string();
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

JsonlAnalyticsSdk::JsonlAnalyticsSdk(std::string file, std::shared_ptr<DeviceClock> clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
    repairFile();
}

void JsonlAnalyticsSdk::checkAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    // The answer arrives inside the call, before it returns, and an empty callback is accepted.
    if (answer) answer(DependencyStatus::Available);
}

void JsonlAnalyticsSdk::repairFile() {
    // Only a plain file is read: a device or a pipe in its place is written to, never read.
    if (file_.empty() || !isRegularFile(file_)) return;
    std::string contents, error;
    if (eng::readWholeFile(file_, contents, error) != eng::ReadStatus::Ok) {
        eng::log("Analytics: " + error);
        return;
    }
    std::string kept, line;
    size_t bad = 0, good = 0;
    std::istringstream lines(contents);
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        if (isEventLine(line)) {
            kept += line + "\n";
            ++good;
        } else {
            ++bad;
        }
    }
    // A last line without its newline counts as damage even if it parses, since the next event
    // would be joined to it. The rewritten text ends each kept line with a newline, which cures
    // that.
    bool tornEnd = !contents.empty() && contents.back() != '\n';
    if (bad == 0 && !tornEnd) return;
    std::string aside;
    // Setting the original aside comes first: if it fails, the file stays as it is and the bad
    // lines are not lost.
    if (!eng::keepAside(file_, false, aside, error)) {
        eng::log("Analytics: " + file_ + " is damaged and cannot be set aside: " + error);
        return;
    }
    if (!replaceTextFile(file_, kept, error)) {
        eng::log("Analytics: " + error);
        return;
    }
    eng::log("Analytics: " + file_ + " was damaged; set aside as " + aside + ", " +
             std::to_string(good) + " events kept");
}

void JsonlAnalyticsSdk::logEvent(const std::string& name, const std::string& parameter,
                                 int32_t value) {
    if (file_.empty()) return;
    nlohmann::ordered_json event = {{"event", name},
                                    {"param", parameter},
                                    {"value", value},
                                    {"time", isoLocalTime(clock_->now())}};
    std::string error;
    if (append(event.dump() + "\n", error)) {
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        eng::log("Analytics: events are not kept until " + file_ + " can be written: " + error);
    }
}

bool JsonlAnalyticsSdk::append(const std::string& line, std::string& error) {
    // Never through a planted link, and never waiting on a pipe that nobody reads.
    int fd = ::open(file_.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // This length is where a partial write is cut back to. On a pipe lseek gives -1 and the cut is
    // skipped.
    off_t before = ::lseek(fd, 0, SEEK_END);
    ssize_t put = ::write(fd, line.data(), line.size());
    bool ok = put == ssize_t(line.size());
    if (!ok) {
        // The reason is taken before ftruncate, which can overwrite errno.
        error = put < 0 ? std::strerror(errno) : "the disk took only part of the line";
        // Half a line would glue itself to the next one; take it back where the file allows.
        if (before >= 0 && ::ftruncate(fd, before) != 0) errno = 0;
    }
    // Some write errors surface only at close, so they count as a failure too, but an earlier
    // reason is not replaced.
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}
