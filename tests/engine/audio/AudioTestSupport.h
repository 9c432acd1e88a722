#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace audiotest {

constexpr double kRate = eng::AudioClip::kRate;

// Renders a recipe written as JSON text; fails the test if it does not render.
inline eng::AudioClip render(const std::string& json) {
    eng::AudioClip clip;
    std::string error;
    EXPECT_TRUE(eng::Synth::render(nlohmann::json::parse(json), clip, error)) << error;
    return clip;
}

inline std::vector<double> mono(const eng::AudioClip& clip) {
    std::vector<double> out(clip.samples.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = (clip.samples[2 * i] + clip.samples[2 * i + 1]) / 65534.0;
    }
    return out;
}

// Frequency from the rising zero crossings between two times, each crossing placed between
// its two samples.
inline double zeroCrossingHz(const std::vector<double>& x, double from, double to) {
    size_t begin = size_t(from * kRate), end = std::min(x.size(), size_t(to * kRate));
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = begin + 1; i < end; ++i) {
        if (x[i - 1] < 0 && x[i] >= 0) {
            double at = (i - 1) + x[i - 1] / (x[i - 1] - x[i]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * kRate / (last - first) : 0.0;
}

inline double rms(const std::vector<double>& x, double from, double to) {
    size_t begin = size_t(from * kRate), end = std::min(x.size(), size_t(to * kRate));
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += x[i] * x[i];
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
}

// Amplitude of the `hz` component between two times (one bin of a Fourier transform).
inline double toneLevel(const std::vector<double>& x, double hz, double from, double to) {
    size_t begin = size_t(from * kRate), end = std::min(x.size(), size_t(to * kRate));
    double re = 0, im = 0, w = 2 * M_PI * hz / kRate;
    for (size_t i = begin; i < end; ++i) {
        re += x[i] * std::cos(w * double(i));
        im += x[i] * std::sin(w * double(i));
    }
    return end > begin ? 2 * std::hypot(re, im) / double(end - begin) : 0.0;
}

inline int peakOf(const eng::AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        static int made = 0;
        auto base = std::filesystem::temp_directory_path() /
                    ("qz-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        path_ = base;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace audiotest
