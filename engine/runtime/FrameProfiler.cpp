/*
 * Collects how long the phases of each frame took and reduces them to a median and a 95th
 * percentile. Scopes add their time to the open frame's totals when they are destroyed; the
 * FrameScope adds the whole frame and closes it, which moves the totals into the sample lists. A
 * phase's Scope must therefore end before the FrameScope does, or its time counts towards the next
 * frame.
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
    profiler_->add(Phase::Frame, msSince(start_));
    profiler_->endFrame();
}

void FrameProfiler::add(Phase phase, double ms) {
    current_[size_t(phase)] += ms;
    timed_[size_t(phase)] = true;
}

void FrameProfiler::endFrame() {
    if (timed_[size_t(Phase::Frame)] && !timed_[size_t(Phase::Update)]) {
        // A 16 ms frame with 3 ms of physics and 5 ms of drawing leaves 8 ms for update.
        double rest = current_[size_t(Phase::Frame)] - current_[size_t(Phase::Physics)] -
                      current_[size_t(Phase::Draw)];
        add(Phase::Update, std::max(0.0, rest));
    }
    for (size_t i = 0; i < kPhases; ++i) {
        // A phase not timed in this frame gets no sample instead of a zero, so frame counts can
        // differ between phases.
        if (timed_[i]) samples_[i].push_back(float(current_[i]));
        current_[i] = 0;
        timed_[i] = false;
    }
}

FrameProfiler::Summary FrameProfiler::summary(Phase phase) const {
    std::vector<float> s = samples_[size_t(phase)];
    Summary out;
    out.frames = s.size();
    if (s.empty()) return out;
    // Nearest rank: the smallest sample with at least that share of the samples at or below it.
    auto rank = [&](double share) {
        // With 10 samples, 0.5 gives ceil(5) - 1 = 4, the fifth smallest, and 0.95 gives ceil(9.5)
        // - 1 = 9, the largest.
        size_t k = size_t(std::ceil(share * double(s.size()))) - 1;
        k = std::min(k, s.size() - 1);
        // This reorders s, which is a copy, so the stored samples keep their order.
        std::nth_element(s.begin(), s.begin() + long(k), s.end());
        return double(s[k]);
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
