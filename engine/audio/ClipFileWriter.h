#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ClipFileFormat.h"
#include "engine/audio/ClipStore.h"

namespace eng {

// A kept clip's file in the making, under a name of its own until it is whole: the header,
// draft samples anywhere among the samples, final ones in order (hashed as they go), then the
// trailer. The first failure is kept and stops all further writing; a file that is never
// finished is removed.
class ClipFileWriter {
public:
    ClipFileWriter(std::string path, uint64_t key);
    ~ClipFileWriter() { abandon(); }
    ClipFileWriter(const ClipFileWriter&) = delete;
    ClipFileWriter& operator=(const ClipFileWriter&) = delete;

    // A file for `samples` samples, with its header.
    bool create(size_t samples);
    // Samples as this machine holds them, for this run alone to read back.
    void putDraft(size_t at, const int16_t* samples, size_t n);
    void getDraft(size_t at, int16_t* samples, size_t n);
    // The file's own samples, in order: the hash is of all of them, one after another.
    void putFinal(size_t at, const int16_t* samples, size_t n);
    // Moves the whole file into place under its name.
    bool finish();
    const std::string& error() const { return error_; }

private:
    bool writeAt(uint64_t offset, const std::string& bytes);
    bool writeAt(uint64_t offset, const char* bytes, size_t n);
    bool readAt(uint64_t offset, char* bytes, size_t n);
    std::string failure(const char* what) const;
    void abandon();

    std::string path_, tmp_;
    uint64_t key_;
    int fd_ = -1;
    size_t samples_ = 0, finalSamples_ = 0;
    clipfile::SampleHash hash_;
    std::string bytes_, error_;
    bool finished_ = false;
};

// The renderer's stretches go straight into the file as they are mixed; only the one in hand
// is held.
class ClipFileStore : public ClipStore {
public:
    explicit ClipFileStore(ClipFileWriter& file) : file_(file) {}
    // The file was made for the clip's length: one of another length fails as it is finished.
    void open(size_t) override {}
    int16_t* draft(size_t at, size_t n) override { return hand(at, n, false); }
    int16_t* reopen(size_t at, size_t n) override;
    void put() override;

private:
    int16_t* hand(size_t at, size_t n, bool final);

    ClipFileWriter& file_;
    std::vector<int16_t> stretch_;
    size_t at_ = 0;
    bool final_ = false;
};

}  // namespace eng
