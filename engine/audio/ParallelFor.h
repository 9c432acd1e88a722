#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

#include "engine/core/Workers.h"

namespace eng {

// Runs job(0) .. job(count - 1) on up to `workers` threads, the caller's among them. Jobs are
// taken in index order as threads come free, so put the longest first. A thread is only worth
// starting for a few jobs.
template <typename Job>
void parallelFor(size_t count, unsigned workers, const Job& job) {
    constexpr size_t kJobsPerThread = 4;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::future<void>> helpers;
    if (!workerThreadsAllowed()) workers = 1;
    size_t threads = std::min<size_t>(workers, (count + kJobsPerThread - 1) / kJobsPerThread);
    for (size_t w = 1; w < threads; ++w) {
        helpers.push_back(std::async(std::launch::async, work));
    }
    work();
    for (auto& h : helpers) h.get();
}

// The machine's threads, within reason, for rendering. Each busy one holds a voice in the
// making, and past four the song's serial mix, not its voices, sets the time.
inline unsigned renderWorkers() {
    if (!workerThreadsAllowed()) return 1;
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

}  // namespace eng
