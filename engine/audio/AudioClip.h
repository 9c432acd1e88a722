#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A rendered sound: interleaved stereo, signed 16-bit, at kRate samples per second.
struct AudioClip {
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    std::string name;
    std::vector<int16_t> samples;
    double seconds() const { return double(samples.size()) / (kRate * kChannels); }
};

}  // namespace eng
