/*
 * Builds the whole file in memory, header first and samples after, then writes it in one go over
 * whatever was at the path. The put helpers append the low byte first, so the result does not
 * depend on the machine's byte order.
 */
#include "engine/audio/WavWriter.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace eng {
namespace {

void put16(std::vector<char>& out, uint32_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char((v >> 8) & 0xff));
}

void put32(std::vector<char>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WavWriter::write(const AudioClip& clip, const std::string& path, std::string& error) {
    const uint32_t dataBytes = uint32_t(clip.samples.size() * sizeof(int16_t));
    const uint32_t channels = AudioClip::kChannels, rate = AudioClip::kRate, bits = 16;
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
    put32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, channels);
    put32(bytes, rate);
    put32(bytes, rate * channels * bits / 8);
    put16(bytes, channels * bits / 8);
    put16(bytes, bits);
    putTag(bytes, "data");
    put32(bytes, dataBytes);
    for (int16_t s : clip.samples) put16(bytes, uint16_t(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // A failed open leaves the stream in a failed state, so this test catches that too.
    if (!file.write(bytes.data(), std::streamsize(bytes.size()))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace eng
