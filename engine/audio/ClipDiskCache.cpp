#include "engine/audio/ClipDiskCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/WavWriter.h"
#include "engine/prefs/DurableFs.h"

#ifndef QZ_SOUND_RENDERER_HASH
#error "the build names the sound renderer's sources by a hash (see CMakeLists.txt)"
#endif

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr char kChunkTag[4] = {'q', 'z', 'i', 'd'};
constexpr uint32_t kChunkBytes = 16;  // key and hash
constexpr uint32_t kTrailerBytes = 8 + kChunkBytes;
constexpr size_t kReadBlock = 64 * 1024;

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

std::string trailer(uint64_t key, uint64_t hash) {
    std::string out(kChunkTag, sizeof kChunkTag);
    for (int i = 0; i < 4; ++i) out.push_back(char((kChunkBytes >> (8 * i)) & 0xff));
    for (uint64_t v : {key, hash})
        for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    return out;
}

// A kept file opened for reading: a regular file only, so a pipe planted under its name never
// blocks the start.
class KeptFile {
public:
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
        uint64_t overhead = WavWriter::kHeaderBytes + kTrailerBytes;
        if (!open() || size_ < overhead || size_ - overhead > UINT32_MAX - 64) return 0;
        return uint32_t(size_ - overhead);
    }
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

// A clip's file in the making, under a name of its own until it is whole: the header, draft
// samples anywhere among the samples, final ones in order (hashed as they go), the trailer.
// The first failure is kept and stops all further writing; a file never finished is removed.
class FileInTheMaking {
public:
    FileInTheMaking(std::string path, uint64_t key)
        : path_(std::move(path)), tmp_(path_ + ".tmp" + std::to_string(::getpid())), key_(key) {}
    ~FileInTheMaking() { abandon(); }
    FileInTheMaking(const FileInTheMaking&) = delete;
    FileInTheMaking& operator=(const FileInTheMaking&) = delete;

    bool create(size_t samples) {
        samples_ = samples;
        fd_ = createScratchFile(tmp_, error_, true);
        if (fd_ < 0) {
            if (error_.empty()) error_ = "cannot write " + tmp_;
            return false;
        }
        return writeAt(0, WavWriter::header(dataBytes(), kTrailerBytes));
    }
    // Samples as this machine holds them, for this run alone to read back.
    void putDraft(size_t at, const int16_t* samples, size_t n) {
        writeAt(offsetOf(at), reinterpret_cast<const char*>(samples), n * sizeof(int16_t));
    }
    void getDraft(size_t at, int16_t* samples, size_t n) {
        if (!readAt(offsetOf(at), reinterpret_cast<char*>(samples), n * sizeof(int16_t)))
            std::fill(samples, samples + n, int16_t(0));
    }
    // The file's own samples, in order: the hash is of all of them, one after another.
    void putFinal(size_t at, const int16_t* samples, size_t n) {
        if (at != finalSamples_ && error_.empty()) error_ = "samples out of order in " + tmp_;
        WavWriter::bytesOf(samples, n, bytes_);
        hash_.add(bytes_.data(), bytes_.size());
        writeAt(offsetOf(finalSamples_), bytes_);
        finalSamples_ += n;
    }
    // Moves the whole file into place under its name.
    bool finish() {
        if (finalSamples_ != samples_ && error_.empty()) error_ = "not all samples of " + tmp_;
        writeAt(offsetOf(samples_), trailer(key_, hash_.value()));
        if (fd_ >= 0 && ::close(fd_) != 0 && error_.empty()) error_ = failure("cannot write");
        fd_ = -1;
        if (!error_.empty() || !renameFile(tmp_, path_, error_)) {
            abandon();
            return false;
        }
        finished_ = true;
        return true;
    }
    const std::string& error() const { return error_; }
    uint32_t dataBytes() const { return uint32_t(samples_ * sizeof(int16_t)); }

private:
    static uint64_t offsetOf(size_t sample) {
        return WavWriter::kHeaderBytes + uint64_t(sample) * sizeof(int16_t);
    }
    std::string failure(const char* what) const {
        return std::string(what) + " " + tmp_ + ": " + std::strerror(errno);
    }
    bool writeAt(uint64_t offset, const std::string& bytes) {
        return writeAt(offset, bytes.data(), bytes.size());
    }
    bool writeAt(uint64_t offset, const char* bytes, size_t n) {
        if (!error_.empty()) return false;
        for (size_t done = 0; done < n;) {
            ssize_t w = ::pwrite(fd_, bytes + done, n - done, off_t(offset + done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                if (w == 0) errno = ENOSPC;
                error_ = failure("cannot write");
                return false;
            }
            done += size_t(w);
        }
        return true;
    }
    bool readAt(uint64_t offset, char* bytes, size_t n) {
        if (!error_.empty()) return false;
        for (size_t done = 0; done < n;) {
            ssize_t r = ::pread(fd_, bytes + done, n - done, off_t(offset + done));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) {
                if (r == 0) errno = EIO;
                error_ = failure("cannot read back");
                return false;
            }
            done += size_t(r);
        }
        return true;
    }
    void abandon() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (!finished_) ::unlink(tmp_.c_str());
    }

    std::string path_, tmp_;
    uint64_t key_;
    int fd_ = -1;
    size_t samples_ = 0, finalSamples_ = 0;
    SampleHash hash_;
    std::string bytes_, error_;
    bool finished_ = false;
};

// The renderer's stretches go into the file as they are mixed; only the one in hand is held.
class FileStore : public ClipStore {
public:
    explicit FileStore(FileInTheMaking& file) : file_(file) {}
    // The file was made for the clip's length: one of another length fails as it is finished.
    void open(size_t) override {}
    int16_t* draft(size_t at, size_t n) override { return hand(at, n, false); }
    int16_t* reopen(size_t at, size_t n) override {
        hand(at, n, true);
        file_.getDraft(at, stretch_.data(), n);
        return stretch_.data();
    }
    void put() override {
        if (final_) {
            file_.putFinal(at_, stretch_.data(), stretch_.size());
        } else {
            file_.putDraft(at_, stretch_.data(), stretch_.size());
        }
    }

private:
    int16_t* hand(size_t at, size_t n, bool final) {
        at_ = at;
        final_ = final;
        stretch_.resize(n);
        return stretch_.data();
    }
    FileInTheMaking& file_;
    std::vector<int16_t> stretch_;
    size_t at_ = 0;
    bool final_ = false;
};

}  // namespace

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
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return dir_ + "/" + name + "-" + hex + ".wav";
}

bool ClipDiskCache::find(uint64_t key, AudioClip& clip) const {
    std::string path = fileOf(clip.name, key);
    KeptFile file(path);
    uint32_t dataBytes = file.dataBytes();
    if (dataBytes == 0 || dataBytes % (2 * AudioClip::kChannels) != 0) return false;
    std::string bytes;
    if (!file.read(bytes, WavWriter::kHeaderBytes) ||
        bytes != WavWriter::header(dataBytes, kTrailerBytes))
        return false;
    SampleHash hash;
    for (uint32_t left = dataBytes; left > 0;) {
        size_t n = std::min<size_t>(left, kReadBlock);
        if (!file.read(bytes, n)) return false;
        hash.add(bytes.data(), n);
        left -= uint32_t(n);
    }
    if (!file.read(bytes, kTrailerBytes) || bytes != trailer(key, hash.value())) return false;
    std::vector<int16_t>().swap(clip.samples);  // its memory goes too, not just its contents
    clip.file = path;
    clip.fileSamples = dataBytes / sizeof(int16_t);
    return true;
}

bool ClipDiskCache::keep(uint64_t key, AudioClip& clip, std::string& error) const {
    const std::vector<int16_t>& samples = clip.samples;
    return write(key, clip, samples.size(), error, [&samples](FileInTheMaking& file) {
        constexpr size_t kBlock = 32 * 1024;
        for (size_t at = 0; at < samples.size(); at += kBlock)
            file.putFinal(at, samples.data() + at, std::min(kBlock, samples.size() - at));
    });
}

bool ClipDiskCache::make(uint64_t key, AudioClip& clip, size_t samples,
                         const std::function<void(ClipStore&)>& render, std::string& error) const {
    return write(key, clip, samples, error, [&render](FileInTheMaking& file) {
        FileStore store(file);
        render(store);
    });
}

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
    FileInTheMaking file(path, key);
    if (!file.create(samples)) {
        error = file.error();
        return false;
    }
    fill(file);
    if (!file.finish()) {
        error = file.error();
        return false;
    }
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
        std::string file = it->path().filename().string();
        // The 16 hex digits after the prefix tell this clip's files from a clip named
        // "NAME-something"'s.
        bool ours = file.rfind(prefix, 0) == 0 && file.size() >= prefix.size() + 20 &&
                    file.compare(prefix.size() + 16, 4, ".wav") == 0 &&
                    file.find_first_not_of("0123456789abcdef", prefix.size()) == prefix.size() + 16;
        if (ours && it->path().string() != kept) old.push_back(it->path());
    }
    for (const fs::path& p : old) fs::remove(p, ec);
}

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
    if (!ok || !out.flush()) {
        error = "cannot copy " + clip.file + " to " + path;
        return false;
    }
    return true;
}

}  // namespace eng
