/*
 * Builds the 44-byte WAV header in memory, then streams it and the samples block by block to a
 * file.
 */
#include "engine/audio/WavWriter.h"

#include <fstream>

namespace eng {
namespace {

// Shifts pick the bytes, low one first, so the result is little-endian on any host.
void put16(std::string& out, uint32_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char((v >> 8) & 0xff));
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

std::string WavWriter::header(uint32_t dataBytes, uint32_t trailingBytes) {
    const uint32_t channels = AudioClip::kChannels, rate = AudioClip::kRate, bits = 16;
    std::string out;
    out.reserve(kHeaderBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus what follows the header.
    put32(out, 36 + dataBytes + trailingBytes);
    out += "WAVE";
    out += "fmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * bits / 8);
    put16(out, channels * bits / 8);
    put16(out, bits);
    out += "data";
    put32(out, dataBytes);
    return out;
}

bool WavWriter::write(const AudioClip& clip, const std::string& path, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    std::string head = header(uint32_t(clip.samples.size() * sizeof(int16_t)));
    bool ok = bool(file.write(head.data(), std::streamsize(head.size())));
    ok = ok && forEachBlock(clip.samples, [&](const std::string& block) {
             return bool(file.write(block.data(), std::streamsize(block.size())));
         });
    // Flushing here brings out a failed write of buffered bytes while it can still be reported;
    // the destructor would drop it.
    if (!ok || !file.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace eng
