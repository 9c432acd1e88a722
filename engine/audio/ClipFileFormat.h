#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What a kept clip's file holds after its samples: a chunk of the game's own, with the key the
// file was made for and a hash of the samples.
namespace eng::clipfile {

constexpr char kChunkTag[4] = {'q', 'z', 'i', 'd'};
constexpr uint32_t kChunkBytes = 16;  // key and hash
constexpr uint32_t kTrailerBytes = 8 + kChunkBytes;

// The samples' hash, a word at a time: each step is a bijection of the word, so a change to any
// single word always shows, and 7 MB hash in about a millisecond.
class SampleHash {
public:
    void add(const char* bytes, size_t n) {
        size_t i = 0;
        for (; i < n && carried_ > 0; ++i) take(bytes[i]);
        for (; i + 8 <= n; i += 8) {
            uint64_t word = 0;
            for (int k = 0; k < 8; ++k) word |= uint64_t(uint8_t(bytes[i + k])) << (8 * k);
            carry_ = word;
            flush();
        }
        for (; i < n; ++i) take(bytes[i]);
    }
    uint64_t value() {
        if (carried_ > 0) flush();
        return hash_;
    }

private:
    void take(char byte) {
        carry_ |= uint64_t(uint8_t(byte)) << (8 * carried_);
        if (++carried_ == 8) flush();
    }
    void flush() {
        uint64_t h = hash_ ^ carry_;
        hash_ = ((h << 31) | (h >> 33)) * 0x9E3779B97F4A7C15ull;
        carry_ = 0;
        carried_ = 0;
    }
    uint64_t hash_ = 0x243F6A8885A308D3ull;
    uint64_t carry_ = 0;
    int carried_ = 0;
};

inline std::string trailer(uint64_t key, uint64_t hash) {
    std::string out(kChunkTag, sizeof kChunkTag);
    for (int i = 0; i < 4; ++i) out.push_back(char((kChunkBytes >> (8 * i)) & 0xff));
    for (uint64_t v : {key, hash})
        for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    return out;
}

}  // namespace eng::clipfile
