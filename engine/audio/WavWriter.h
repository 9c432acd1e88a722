#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Writes a clip as a canonical 16-bit PCM WAV file (RIFF, little-endian, 44-byte header).
class WavWriter {
public:
    static bool write(const AudioClip& clip, const std::string& path, std::string& error);

    static constexpr size_t kHeaderBytes = 44;
    // The header of a file of `dataBytes` of samples followed by `trailingBytes` of chunks of
    // its own after them.
    static std::string header(uint32_t dataBytes, uint32_t trailingBytes = 0);
    // Calls `put` with the samples as the file holds them (little-endian), a block at a time,
    // so that a long clip is never copied whole; false as soon as `put` is.
    template <typename Put>
    static bool forEachBlock(const std::vector<int16_t>& samples, Put put) {
        constexpr size_t kBlockSamples = 32 * 1024;
        std::string block;
        for (size_t at = 0; at < samples.size(); at += kBlockSamples) {
            size_t end = std::min(samples.size(), at + kBlockSamples);
            block.resize(2 * (end - at));
            for (size_t i = at; i < end; ++i) {
                uint16_t s = uint16_t(samples[i]);
                block[2 * (i - at)] = char(s & 0xff);
                block[2 * (i - at) + 1] = char(s >> 8);
            }
            if (!put(block)) return false;
        }
        return true;
    }
};

}  // namespace eng
