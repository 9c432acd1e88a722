/*
 * Turns scoped timers into medians and 95th percentiles per phase. A closing Scope adds its
 * elapsed time to the current frame's slot; a closing FrameScope adds the total, then endFrame
 * moves the slots into bins and clears them. The summaries read only those bins. Phase scopes must
 * close before the FrameScope, or their time counts towards the next frame.
 */
#include "engine/runtime/FrameProfiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

FrameProfiler::Scope::Scope(FrameProfiler* profiler, Phase phase)
    : profiler_(profiler), phase_(phase) {
    if (profiler_) start_ = std::chrono::steady_clock::now();
}

FrameProfiler::Scope::~Scope() {
    if (profiler_) profiler_->add(phase_, msSince(start_));
}

FrameProfiler::FrameScope::FrameScope(FrameProfiler* profiler) : profiler_(profiler) {
    if (profiler_) start_ = std::chrono::steady_clock::now();
}

FrameProfiler::FrameScope::~FrameScope() {
    if (!profiler_) return;
    // Added first, because endFrame derives update from this total and then clears the slots.
    profiler_->add(Phase::Frame, msSince(start_));
    profiler_->endFrame();
}

void FrameProfiler::add(Phase phase, double ms) {
    current_[size_t(phase)] += ms;
    timed_[size_t(phase)] = true;
}

void FrameProfiler::endFrame() {
    // A 16 ms frame with 5 ms of physics and 8 ms of drawing leaves 3 ms for update. Overlapping
    // scopes can add up to more than the frame, hence the floor at zero.
    if (timed_[size_t(Phase::Frame)] && !timed_[size_t(Phase::Update)]) {
        double rest = current_[size_t(Phase::Frame)] - current_[size_t(Phase::Physics)] -
                      current_[size_t(Phase::Draw)];
        add(Phase::Update, std::max(0.0, rest));
    }
    for (size_t i = 0; i < kPhases; ++i) {
        // An untimed phase records no sample, not a zero, so frame counts can differ between
        // phases.
        if (timed_[i]) {
            Bin& bin = bins_[i][binOf(current_[i])];
            ++bin.count;
            bin.sumMs += current_[i];
            ++frames_[i];
        }
        current_[i] = 0;
        timed_[i] = false;
    }
}

// Whole microseconds below 2048 of them; then each doubling in 1024 bins.
uint32_t FrameProfiler::binOf(double ms) {
    constexpr uint32_t kExact = 2048, kPerDoubling = 1024;
    double us = std::max(0.0, ms * 1000.0);
    if (us < kExact) return uint32_t(us);
    int exponent = 0;
    // 3000 us gives fraction 0.7324 and exponent 12, so doubling 0 and bin 2048 + 476 = 2524. The
    // cap keeps the exponent at 50 or less, even for an infinite time.
    double fraction = std::frexp(std::min(us, 1e15), &exponent);  // us = fraction * 2^exponent
    uint32_t doubling = uint32_t(exponent - 12);                  // 0 for [2048, 4096) us
    return kExact + doubling * kPerDoubling + uint32_t((fraction - 0.5) * 2.0 * kPerDoubling);
}

FrameProfiler::Summary FrameProfiler::summary(Phase phase) const {
    const std::map<uint32_t, Bin>& bins = bins_[size_t(phase)];
    Summary out;
    out.frames = frames_[size_t(phase)];
    if (out.frames == 0) return out;
    // Nearest rank: the smallest time with at least that share of the frames at or below it.
    auto rank = [&](double share) {
        // With 10 frames the median is rank 5 and p95 is rank 10, the slowest. The walk below
        // works because the map's ascending bin indexes are also ascending times.
        size_t k = std::min(size_t(std::ceil(share * double(out.frames))), out.frames);
        size_t seen = 0;
        for (const auto& [index, bin] : bins) {
            seen += bin.count;
            if (seen >= std::max<size_t>(k, 1)) return bin.sumMs / double(bin.count);
        }
        return bins.rbegin()->second.sumMs / double(bins.rbegin()->second.count);
    };
    out.medianMs = rank(0.5);
    out.p95Ms = rank(0.95);
    return out;
}

const char* FrameProfiler::name(Phase phase) {
    switch (phase) {
        case Phase::Update:
            return "update";
        case Phase::Physics:
            return "physics";
        case Phase::Draw:
            return "draw";
        case Phase::Frame:
            return "frame";
    }
    return "?";
}

std::string FrameProfiler::report() const {
    std::string out;
    for (Phase p : {Phase::Update, Phase::Physics, Phase::Draw, Phase::Frame}) {
        Summary s = summary(p);
        char line[128];
        std::snprintf(line, sizeof line, "profile %s median_ms=%.3f p95_ms=%.3f frames=%zu\n",
                      name(p), s.medianMs, s.p95Ms, s.frames);
        out += line;
    }
    return out;
}

}  // namespace eng
