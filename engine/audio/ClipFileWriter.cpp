/*
 * Writes a clip's file under a scratch name and renames it once it is complete. create() writes
 * the header, drafts may then be stored and read back at their final offsets, putFinal() lays down
 * the finished samples in order while hashing them, and finish() adds the trailer and renames. The
 * first error is kept and turns later reads and writes into no-ops, so callers can check once, at
 * finish(). ClipFileStore lends a renderer one buffer at a time and passes it on as draft or
 * final.
 */
#include "engine/audio/ClipFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/audio/WavWriter.h"
#include "engine/prefs/DurableFs.h"

namespace eng {
namespace {

uint64_t offsetOf(size_t sample) {
    return WavWriter::kHeaderBytes + uint64_t(sample) * sizeof(int16_t);
}

// Calls `move(done)` (a pread or pwrite of what is left after `done` bytes) until all n bytes
// have moved; false, with errno set, when one fails or moves nothing (`stuck` is then the
// reason).
template <typename Move>
bool allOf(size_t n, int stuck, Move move) {
    for (size_t done = 0; done < n;) {
        ssize_t moved = move(done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) {
            if (moved == 0) errno = stuck;
            return false;
        }
        done += size_t(moved);
    }
    return true;
}

}  // namespace

// The scratch file sits beside its target, so the rename stays in one folder, and the process id
// keeps two running programs apart.
ClipFileWriter::ClipFileWriter(std::string path, uint64_t key)
    : path_(std::move(path)), tmp_(path_ + ".tmp" + std::to_string(::getpid())), key_(key) {}

bool ClipFileWriter::create(size_t samples) {
    samples_ = samples;
    fd_ = createScratchFile(tmp_, error_, true);
    if (fd_ < 0) {
        if (error_.empty()) error_ = "cannot write " + tmp_;
        return false;
    }
    // The sample count is known up front, so the header is final from the start and finish() need
    // not return to it.
    const uint32_t dataBytes = uint32_t(samples_ * sizeof(int16_t));
    return writeAt(0, WavWriter::header(dataBytes, clipfile::kTrailerBytes));
}

// Drafts are stored as they lie in memory and aren't hashed; getDraft() reads them back the same
// way.
void ClipFileWriter::putDraft(size_t at, const int16_t* samples, size_t n) {
    writeAt(offsetOf(at), reinterpret_cast<const char*>(samples), n * sizeof(int16_t));
}

void ClipFileWriter::getDraft(size_t at, int16_t* samples, size_t n) {
    // After a failed read the renderer gets silence rather than leftover data, and the kept error
    // makes finish() fail.
    if (!readAt(offsetOf(at), reinterpret_cast<char*>(samples), n * sizeof(int16_t)))
        std::fill(samples, samples + n, int16_t(0));
}

// The hash depends on order, so each stretch must begin where the last ended: after 100 samples
// from 0, the next `at` is 100.
void ClipFileWriter::putFinal(size_t at, const int16_t* samples, size_t n) {
    if (at != finalSamples_ && error_.empty()) error_ = "samples out of order in " + tmp_;
    WavWriter::bytesOf(samples, n, bytes_);
    hash_.add(bytes_.data(), bytes_.size());
    writeAt(offsetOf(finalSamples_), bytes_);
    finalSamples_ += n;
}

bool ClipFileWriter::finish() {
    if (finalSamples_ != samples_ && error_.empty()) error_ = "not all samples of " + tmp_;
    writeAt(offsetOf(samples_), clipfile::trailer(key_, hash_.value()));
    // A delayed write error can surface at close, so it is checked before the rename.
    if (fd_ >= 0 && ::close(fd_) != 0 && error_.empty()) error_ = failure("cannot write");
    fd_ = -1;
    if (!error_.empty() || !renameFile(tmp_, path_, error_)) {
        abandon();
        return false;
    }
    finished_ = true;
    return true;
}

// Reads errno, so it must be called before anything else can change it.
std::string ClipFileWriter::failure(const char* what) const {
    return std::string(what) + " " + tmp_ + ": " + std::strerror(errno);
}

bool ClipFileWriter::writeAt(uint64_t offset, const std::string& bytes) {
    return writeAt(offset, bytes.data(), bytes.size());
}

bool ClipFileWriter::writeAt(uint64_t offset, const char* bytes, size_t n) {
    if (!error_.empty()) return false;
    if (allOf(n, ENOSPC, [&](size_t done) {
            return ::pwrite(fd_, bytes + done, n - done, off_t(offset + done));
        }))
        return true;
    error_ = failure("cannot write");
    return false;
}

bool ClipFileWriter::readAt(uint64_t offset, char* bytes, size_t n) {
    if (!error_.empty()) return false;
    if (allOf(n, EIO, [&](size_t done) {
            return ::pread(fd_, bytes + done, n - done, off_t(offset + done));
        }))
        return true;
    error_ = failure("cannot read back");
    return false;
}

void ClipFileWriter::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!finished_) ::unlink(tmp_.c_str());
}

// Marks the stretch as final, so the next put() sends the reworked draft through putFinal().
int16_t* ClipFileStore::reopen(size_t at, size_t n) {
    hand(at, n, true);
    file_.getDraft(at, stretch_.data(), n);
    return stretch_.data();
}

void ClipFileStore::put() {
    if (final_) {
        file_.putFinal(at_, stretch_.data(), stretch_.size());
    } else {
        file_.putDraft(at_, stretch_.data(), stretch_.size());
    }
}

// One buffer serves every stretch: an earlier pointer is no longer valid after this call, and old
// samples may remain in it, so the caller must fill all n.
int16_t* ClipFileStore::hand(size_t at, size_t n, bool final) {
    at_ = at;
    final_ = final;
    stretch_.resize(n);
    return stretch_.data();
}

}  // namespace eng
