#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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
            bytesOf(samples.data() + at, end - at, block);
            if (!put(block)) return false;
        }
        return true;
    }
    // n samples as the file holds them, into `bytes`.
    static void bytesOf(const int16_t* samples, size_t n, std::string& bytes) {
        bytes.resize(2 * n);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(bytes.data(), samples, 2 * n);
            return;
        }
        for (size_t i = 0; i < n; ++i) {
            uint16_t s = uint16_t(samples[i]);
            bytes[2 * i] = char(s & 0xff);
            bytes[2 * i + 1] = char(s >> 8);
        }
    }
};

}  // namespace eng
