#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/ClipDiskCache.h"
#include "engine/audio/ClipLibrary.h"
#include "support/LogLines.h"

namespace {

using namespace audiotest;
namespace fs = std::filesystem;

// Long enough to be kept on disk (6.2 s of stereo is over a mebisample), short enough to render
// quickly.
constexpr const char* kSong =
    R"({"loop": true, "duration": 6.2, "parts": [{"freq": 440, "length": 0.5}]})";

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The samples a kept file holds, as the mixer reads them: the data chunk after the header.
std::vector<int16_t> samplesIn(const eng::AudioClip& clip) {
    std::string bytes = bytesOf(clip.file);
    std::vector<int16_t> out(clip.fileSamples);
    EXPECT_GE(bytes.size(), 44 + out.size() * 2);
    if (bytes.size() >= 44 + out.size() * 2)
        std::memcpy(out.data(), bytes.data() + 44, out.size() * 2);
    return out;
}

ino_t inodeOf(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

class ClipDiskCacheFolder : public ::testing::Test {
protected:
    void SetUp() override {
        writeBytes(assets.path() / "sounds/song.json", kSong);
        writeBytes(assets.path() / "sounds/beep.json",
                   R"({"parts": [{"freq": 1000, "length": 0.1}]})");
        writeBytes(assets.path() / "sounds/hum.json",
                   R"({"loop": true, "duration": 1, "parts": [{"freq": 220, "length": 0.5}]})");
        inMemory.load(assets.path().string());
    }
    std::string diskDir() const { return (data.path() / "sounds").string(); }
    fs::path songFile() const {
        return eng::ClipDiskCache(diskDir()).fileOf("song", eng::ClipDiskCache::keyOf(kSong));
    }
    const eng::AudioClip& loadSong(eng::ClipLibrary& library) {
        EXPECT_TRUE(library.load(assets.path().string(), diskDir()));
        const eng::AudioClip* song = library.clip("song");
        EXPECT_NE(song, nullptr);
        return *song;
    }
    TempDir assets, data;
    eng::ClipLibrary inMemory;
};

TEST_F(ClipDiskCacheFolder, KeepsTheLongLoopOnDiskAndReadsItBackOnTheNextLoad) {
    const eng::AudioClip& wanted = *inMemory.clip("song");
    ASSERT_GE(wanted.samples.size(), eng::ClipDiskCache::kMinSamples);

    eng::ClipLibrary first;
    const eng::AudioClip& kept = loadSong(first);
    ASSERT_TRUE(kept.onDisk());
    EXPECT_TRUE(kept.samples.empty());
    EXPECT_EQ(kept.file, songFile().string());
    EXPECT_EQ(kept.seconds(), wanted.seconds());
    EXPECT_EQ(samplesIn(kept), wanted.samples);
    // A one-shot and a short loop stay in memory.
    EXPECT_FALSE(first.clip("beep")->onDisk());
    EXPECT_FALSE(first.clip("hum")->onDisk());
    EXPECT_EQ(first.clip("hum")->samples, inMemory.clip("hum")->samples);

    const ino_t written = inodeOf(songFile());
    eng::ClipLibrary second;
    const eng::AudioClip& read = loadSong(second);
    ASSERT_TRUE(read.onDisk());
    EXPECT_EQ(read.fileSamples, wanted.samples.size());
    EXPECT_EQ(inodeOf(songFile()), written) << "the file was written again, not read back";
    EXPECT_EQ(std::distance(fs::directory_iterator(diskDir()), fs::directory_iterator()), 1);
}

TEST_F(ClipDiskCacheFolder, DumpsAKeptClipAsTheSameWavAsOneInMemory) {
    eng::ClipLibrary library;
    ASSERT_TRUE(loadSong(library).onDisk());
    ASSERT_TRUE(inMemory.dumpWavs((data.path() / "memory").string()));
    ASSERT_TRUE(library.dumpWavs((data.path() / "disk").string()));
    for (const char* name : {"song.wav", "beep.wav", "hum.wav"}) {
        std::string a = bytesOf(data.path() / "memory" / name);
        EXPECT_GT(a.size(), 44u);
        EXPECT_EQ(bytesOf(data.path() / "disk" / name), a) << name;
    }
}

// Whatever is wrong with a kept file, the song is rendered again and the file replaced; its
// bytes are never taken for the song.
TEST_F(ClipDiskCacheFolder, RendersAgainOverAFileThatIsNotTheSong) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
    };
    const Case cases[] = {
        {"a sample changed", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 1000); }},
        {"cut to its header", [](std::string& b) { b.resize(44); }},
        {"bytes added", [](std::string& b) { b += std::string(64, '\0'); }},
        {"another rate in the header", [](std::string& b) { b[24] ^= 1; }},
        {"mono in the header", [](std::string& b) { b[22] = 1; }},
        {"another recipe's key in its chunk", [](std::string& b) { b[b.size() - 12] ^= 1; }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    const std::vector<int16_t>& wanted = inMemory.clip("song")->samples;
    eng::ClipLibrary made;
    loadSong(made);
    const std::string good = bytesOf(songFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        c.spoil(bad);
        writeBytes(songFile(), bad);
        eng::AudioClip probe;
        probe.name = "song";
        EXPECT_FALSE(eng::ClipDiskCache(diskDir()).find(eng::ClipDiskCache::keyOf(kSong), probe));
        eng::ClipLibrary library;
        const eng::AudioClip& song = loadSong(library);
        ASSERT_TRUE(song.onDisk());
        EXPECT_EQ(samplesIn(song), wanted);
        EXPECT_TRUE(bytesOf(songFile()) == good) << "the file was not replaced";
    }
}

// A file of an earlier recipe (or build) is a file of another key: it is not read, and goes
// once the new one is written.
TEST_F(ClipDiskCacheFolder, ReplacesTheFileOfAnotherRecipe) {
    eng::ClipLibrary made;
    loadSong(made);
    const std::string good = bytesOf(songFile());
    const std::string older = eng::ClipDiskCache(diskDir()).fileOf("song", 0x1234);
    fs::rename(songFile(), older);
    writeBytes(fs::path(diskDir()) / "song-extra.wav", "a file of someone else's");

    eng::ClipLibrary library;
    ASSERT_TRUE(loadSong(library).onDisk());
    EXPECT_TRUE(bytesOf(songFile()) == good) << "the file was not replaced";
    EXPECT_FALSE(fs::exists(older));
    EXPECT_TRUE(fs::exists(fs::path(diskDir()) / "song-extra.wav"));
}

TEST_F(ClipDiskCacheFolder, KeepsTheSongInMemoryWhenTheFolderTakesNoFile) {
    writeBytes(data.path() / "sounds", "a file where the folder should be");
    LogLines log;
    eng::ClipLibrary library;
    const eng::AudioClip& song = loadSong(library);
    EXPECT_FALSE(song.onDisk());
    EXPECT_EQ(song.samples, inMemory.clip("song")->samples);
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_TRUE(log.mentions("stay in memory")) << log.all();
}

}  // namespace
