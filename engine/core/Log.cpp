/*
 * Writes lines to the installed sink, or to stderr without one, under a mutex shared with
 * setLogSink.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void log(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (sink()) {
        // Runs with the mutex held, so a sink must not itself call log or setLogSink.
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink s) {
    std::lock_guard<std::mutex> lock(logMutex());
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace eng
