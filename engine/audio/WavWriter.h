#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

// Writes a clip as a canonical 16-bit PCM WAV file (RIFF, little-endian, 44-byte header).
class WavWriter {
public:
    static bool write(const AudioClip& clip, const std::string& path, std::string& error);
};

}  // namespace eng
