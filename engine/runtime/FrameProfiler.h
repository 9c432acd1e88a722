#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace eng {

// Times the phases of each frame and summarises them at the end of a run. Phases timed more
// than once in a frame add up; a frame's figures are kept when its FrameScope closes. A run
// of any length keeps a bounded summary, not every frame: a frame's time goes into a bin a
// microsecond wide up to 2 ms and a thousandth of its size beyond, and a percentile is the mean
// of its bin, exact when every time in the bin is the same. Unless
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
    // The bins holding a phase's times: bounded, however long the run.
    size_t keptBins(Phase phase) const { return bins_[size_t(phase)].size(); }

private:
    std::array<double, kPhases> current_{};
    std::array<bool, kPhases> timed_{};
    struct Bin {
        size_t count = 0;
        double sumMs = 0;
    };
    static uint32_t binOf(double ms);
    std::array<std::map<uint32_t, Bin>, kPhases> bins_;
    std::array<size_t, kPhases> frames_{};
};

}  // namespace eng
