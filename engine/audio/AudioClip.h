#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A rendered sound: interleaved stereo, signed 16-bit, at kRate samples per second. A long one
// may be kept on disk instead (ClipDiskCache): `samples` is then empty and `file` is a WAV of
// them, read a piece at a time while it plays.
struct AudioClip {
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    std::string name;
    std::vector<int16_t> samples;
    std::string file;
    size_t fileSamples = 0;

    bool onDisk() const { return !file.empty(); }
    size_t sampleCount() const { return onDisk() ? fileSamples : samples.size(); }
    double seconds() const { return double(sampleCount()) / (kRate * kChannels); }
};

}  // namespace eng
