/*
 * Keeps the process-wide switch, on at first, that backgroundLaunch() goes by.
 */
#include "engine/core/Workers.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<bool> allowed{true};
}

void allowWorkerThreads(bool on) {
    allowed = on;
}

bool workerThreadsAllowed() {
    return allowed;
}

}  // namespace eng
