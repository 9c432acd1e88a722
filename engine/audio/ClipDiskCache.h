#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStore.h"

namespace eng {

// Long clips kept between runs as WAV files in a folder of their own, so that they play from
// disk a piece at a time instead of from memory, and a later start need not render them again.
// A file is named by its clip and its key (the recipe's text and the renderer that made it) and
// ends in a chunk of its own with that key and a hash of the samples, so a file that is torn,
// damaged, cut short or left by another recipe or another build is never taken: the clip is
// made again and the file replaced.
class ClipDiskCache {
public:
    explicit ClipDiskCache(std::string dir) : dir_(std::move(dir)) {}

    // Only a looping clip is kept on disk: the mixer streams one at a time, as music, while
    // one-shots must overlap. And only a long one: a short loop costs less memory than a stream
    // and may play beside the music.
    static constexpr size_t kMinSamples = size_t(1) << 19;  // 1 MiB of samples, about 6 s
    static bool worthKeeping(size_t samples, bool loops) { return loops && samples >= kMinSamples; }

    static uint64_t keyOf(const std::string& recipeText);
    std::string fileOf(const std::string& name, uint64_t key) const;

    // Points `clip` (named) at its kept file when a whole, undamaged one of this key is there.
    bool find(uint64_t key, AudioClip& clip) const;
    // Writes the clip's file, then lets its samples go and points it at the file; on failure
    // the clip is left as it was and the reason is in error. Earlier files of the clip go.
    bool keep(uint64_t key, AudioClip& clip, std::string& error) const;
    // The same for a clip of `samples` not yet made: `render` makes it into the store it is
    // given, which puts it straight into the file, so the whole clip is never held. On failure
    // (the disk full, say) no file is left, the clip is as it was and the reason is in error.
    bool make(uint64_t key, AudioClip& clip, size_t samples,
              const std::function<void(ClipStore&)>& render, std::string& error) const;

    // The samples of a kept clip as a plain WAV file, as WavWriter writes them.
    static bool copyAsWav(const AudioClip& clip, const std::string& path, std::string& error);

private:
    // The clip's file made by `fill` (given its ClipFileWriter), then the clip pointed at it.
    template <typename Fill>
    bool write(uint64_t key, AudioClip& clip, size_t samples, std::string& error, Fill fill) const;
    void removeOthers(const std::string& name, const std::string& kept) const;

    std::string dir_;
};

}  // namespace eng
