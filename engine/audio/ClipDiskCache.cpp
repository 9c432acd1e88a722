/*
 * Keeps long rendered clips as WAV files and points an AudioClip at its file in place of samples
 * in memory. A key hashed from the recipe and the renderer goes into both the file's name and its
 * trailer, and find() accepts a file when header, samples and trailer all agree with it. keep()
 * and make() share write(), which fills a ClipFileWriter, waits for it to finish, removes the
 * clip's older files and then switches the clip over. Until that last step the clip is untouched,
 * so a failure leaves it usable.
 */
#include "engine/audio/ClipDiskCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/ClipFileWriter.h"
#include "engine/audio/WavWriter.h"

#ifndef QZ_SOUND_RENDERER_HASH
#error "the build names the sound renderer's sources by a hash (see CMakeLists.txt)"
#endif

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr size_t kReadBlock = 64 * 1024;

// A kept file opened for reading: a regular file only, so a pipe planted under its name never
// blocks the start.
class KeptFile {
public:
    // O_NONBLOCK lets the open of a pipe return at once. The type is then checked on the
    // descriptor itself, so what was checked is what gets read.
    explicit KeptFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat st {};
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) close();
        if (fd_ >= 0) size_ = uint64_t(st.st_size);
    }
    ~KeptFile() { close(); }
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    bool open() const { return fd_ >= 0; }
    uint64_t size() const { return size_; }
    // The samples' bytes when the file is exactly the header, samples and trailer of its size.
    uint32_t dataBytes() const {
        uint64_t overhead = WavWriter::kHeaderBytes + clipfile::kTrailerBytes;
        // Zero stands for unusable: not open, no samples, or too large for the 32-bit sizes of a
        // WAV header.
        if (!open() || size_ < overhead || size_ - overhead > UINT32_MAX - 64) return 0;
        return uint32_t(size_ - overhead);
    }
    // Reads on from where the last call ended, so callers must take header, samples and trailer in
    // file order. A file that ends early gives false, not a short result.
    bool read(std::string& out, size_t n) {
        out.resize(n);
        size_t got = 0;
        while (got < n) {
            ssize_t r = ::read(fd_, out.data() + got, n - got);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            got += size_t(r);
        }
        return true;
    }

private:
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_;
    uint64_t size_ = 0;
};

}  // namespace

// A change in the renderer, the format or the recipe gives another key, so files made before it
// are no longer found.
uint64_t ClipDiskCache::keyOf(const std::string& recipeText) {
    // Everything the file's samples follow from: the renderer's own sources, the format, the
    // recipe.
    std::string named = std::string("quizzlo clip 1 ") + QZ_SOUND_RENDERER_HASH + " " +
                        std::to_string(AudioClip::kRate) + "x" +
                        std::to_string(AudioClip::kChannels) + "\n" + recipeText;
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : named) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string ClipDiskCache::fileOf(const std::string& name, uint64_t key) const {
    // Sixteen digits and the closing zero. The fixed width is what removeOthers() relies on to
    // recognise the names.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return dir_ + "/" + name + "-" + hex + ".wav";
}

bool ClipDiskCache::find(uint64_t key, AudioClip& clip) const {
    std::string path = fileOf(clip.name, key);
    KeptFile file(path);
    uint32_t dataBytes = file.dataBytes();
    // The samples must be whole stereo frames of 4 bytes.
    if (dataBytes == 0 || dataBytes % (2 * AudioClip::kChannels) != 0) return false;
    std::string bytes;
    // The expected header is rebuilt from the file's size and compared byte for byte, so nothing
    // in the stored one needs parsing.
    if (!file.read(bytes, WavWriter::kHeaderBytes) ||
        bytes != WavWriter::header(dataBytes, clipfile::kTrailerBytes))
        return false;
    clipfile::SampleHash hash;
    // The whole file is hashed before the clip is touched, a block at a time so that memory use
    // stays small for a long clip.
    for (uint32_t left = dataBytes; left > 0;) {
        size_t n = std::min<size_t>(left, kReadBlock);
        if (!file.read(bytes, n)) return false;
        hash.add(bytes.data(), n);
        left -= uint32_t(n);
    }
    if (!file.read(bytes, clipfile::kTrailerBytes) || bytes != clipfile::trailer(key, hash.value()))
        return false;
    std::vector<int16_t>().swap(clip.samples);  // its memory goes too, not just its contents
    clip.file = path;
    clip.fileSamples = dataBytes / sizeof(int16_t);
    return true;
}

bool ClipDiskCache::keep(uint64_t key, AudioClip& clip, std::string& error) const {
    const std::vector<int16_t>& samples = clip.samples;
    // The lambda reads clip.samples by reference, which works because write() releases them after
    // the fill is done. The blocks go in ascending order, as putFinal() requires.
    return write(key, clip, samples.size(), error, [&samples](ClipFileWriter& file) {
        constexpr size_t kBlock = 32 * 1024;
        for (size_t at = 0; at < samples.size(); at += kBlock)
            file.putFinal(at, samples.data() + at, std::min(kBlock, samples.size() - at));
    });
}

bool ClipDiskCache::make(uint64_t key, AudioClip& clip, size_t samples,
                         const std::function<void(ClipStore&)>& render, std::string& error) const {
    return write(key, clip, samples, error, [&render](ClipFileWriter& file) {
        ClipFileStore store(file);
        render(store);
    });
}

// `fill` returns nothing: the writer remembers a failure inside it, and finish() reports that.
template <typename Fill>
bool ClipDiskCache::write(uint64_t key, AudioClip& clip, size_t samples, std::string& error,
                          Fill fill) const {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        error = "cannot create " + dir_ + ": " + ec.message();
        return false;
    }
    std::string path = fileOf(clip.name, key);
    // Written aside and renamed, so a run that stops half-way never leaves a torn file under
    // the name (and the hash would catch one if it did).
    ClipFileWriter file(path, key);
    if (!file.create(samples)) {
        error = file.error();
        return false;
    }
    fill(file);
    if (!file.finish()) {
        error = file.error();
        return false;
    }
    // Older files go after the new one has its final name, so a failed write doesn't cost the clip
    // an earlier file.
    removeOthers(clip.name, path);
    std::vector<int16_t>().swap(clip.samples);  // its memory goes too, not just its contents
    clip.file = path;
    clip.fileSamples = samples;
    return true;
}

void ClipDiskCache::removeOthers(const std::string& name, const std::string& kept) const {
    const std::string prefix = name + "-";
    std::error_code ec;
    std::vector<fs::path> old;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        // For the clip "rain" a match is "rain-", 16 hex digits and ".wav". Longer names pass too,
        // so scratch files ending in ".wav.tmp" and a process id, left by a run that stopped
        // half-way, are cleared as well.
        std::string file = it->path().filename().string();
        // The 16 hex digits after the prefix tell this clip's files from a clip named
        // "NAME-something"'s.
        bool ours = file.rfind(prefix, 0) == 0 && file.size() >= prefix.size() + 20 &&
                    file.compare(prefix.size() + 16, 4, ".wav") == 0 &&
                    file.find_first_not_of("0123456789abcdef", prefix.size()) == prefix.size() + 16;
        if (ours && it->path().string() != kept) old.push_back(it->path());
    }
    // Removed after the scan, since deleting entries during it could affect what the iterator
    // still returns.
    for (const fs::path& p : old) fs::remove(p, ec);
}

// The header is written anew without the trailer's size, and copying stops after the samples, so
// the result lacks the cache's own chunk. The source's header is read just to move past it.
bool ClipDiskCache::copyAsWav(const AudioClip& clip, const std::string& path, std::string& error) {
    KeptFile in(clip.file);
    const uint32_t dataBytes = uint32_t(clip.fileSamples * sizeof(int16_t));
    std::string bytes;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string head = WavWriter::header(dataBytes);
    bool ok = in.read(bytes, WavWriter::kHeaderBytes) &&
              out.write(head.data(), std::streamsize(head.size()));
    for (uint32_t left = dataBytes; ok && left > 0;) {
        size_t n = std::min<size_t>(left, kReadBlock);
        ok = in.read(bytes, n) && out.write(bytes.data(), std::streamsize(n));
        left -= uint32_t(n);
    }
    // The stream buffers its output, so a full disk may show up no earlier than this flush.
    if (!ok || !out.flush()) {
        error = "cannot copy " + clip.file + " to " + path;
        return false;
    }
    return true;
}

}  // namespace eng
