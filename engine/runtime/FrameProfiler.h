#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

// Times the phases of each frame and summarises them at the end of a run. Phases timed more
// than once in a frame add up; a frame's figures are kept when its FrameScope closes. Unless
// timed itself, `update` is what the frame spent outside physics and drawing: input, the
// behaviours' hooks, delayed calls, removals and screen changes.
class FrameProfiler {
public:
    enum class Phase { Update, Physics, Draw, Frame };
    static constexpr size_t kPhases = 4;

    struct Summary {
        double medianMs = 0, p95Ms = 0;
        size_t frames = 0;
    };

    // Times one phase; does nothing without a profiler.
    class Scope {
    public:
        Scope(FrameProfiler* profiler, Phase phase);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameProfiler* profiler_;
        Phase phase_;
        std::chrono::steady_clock::time_point start_;
    };

    // Times the whole frame, and closes it.
    class FrameScope {
    public:
        explicit FrameScope(FrameProfiler* profiler);
        ~FrameScope();
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;

    private:
        FrameProfiler* profiler_;
        std::chrono::steady_clock::time_point start_;
    };

    void add(Phase phase, double ms);
    void endFrame();
    Summary summary(Phase phase) const;
    // "profile <phase> median_ms=<x> p95_ms=<y> frames=<n>", one line a phase.
    std::string report() const;
    static const char* name(Phase phase);

private:
    std::array<double, kPhases> current_{};
    std::array<bool, kPhases> timed_{};
    std::array<std::vector<float>, kPhases> samples_;
};

}  // namespace eng
