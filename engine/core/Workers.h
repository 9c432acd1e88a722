#pragma once
#include <future>

namespace eng {

// Whether background work (rendering the sounds, writing rasters to disk) may have threads of
// its own. On unless the program turns it off at start, before any engine exists, for a target
// that has no threads; the same work then runs on the thread that asks for it.
void allowWorkerThreads(bool allowed);
bool workerThreadsAllowed();

// std::launch::async where threads are allowed, else deferred: the work runs when its result
// is first asked for.
inline std::launch backgroundLaunch() {
    return workerThreadsAllowed() ? std::launch::async : std::launch::deferred;
}

}  // namespace eng
