#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/ClipDiskCache.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecipeRenderer.h"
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

namespace {

size_t filesIn(const fs::path& dir) {
    return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Loops short enough to render in a moment, over many stretches of the mix and ending inside
// one; the renderer takes a stretch of 4096 frames.
struct StraightCase {
    const char* what;
    const char* recipe;
};
const StraightCase kStraightCases[] = {
    {"notes that ring over the end", R"({"loop": true, "tempo": 120, "bars": 1,
        "instruments": {"i": {"legato": 1, "env": {"attack": 0.01, "release": 0.8}}},
        "tracks": [{"instrument": "i", "pan": -0.3, "notes": "r:2 A3:1 C4+E4:1"}],
        "parts": [{"freq": 660, "start": 1.7, "length": 0.5}]})"},
    {"an echo, primed with the loop's own end", R"({"loop": true, "tempo": 120, "bars": 1,
        "instruments": {"i": {"legato": 1, "env": {"attack": 0.01, "release": 0.3}}},
        "echo": {"beats": 0.5, "feedback": 0.5, "level": 1},
        "tracks": [{"instrument": "i", "echo": 1, "notes": "r:3 A4:1"}]})"},
    {"silent stretches before its only note", R"({"loop": true, "tempo": 120, "bars": 1,
        "instruments": {"i": {"env": {"attack": 0.01, "release": 0.01}}},
        "tracks": [{"instrument": "i", "notes": "r:2 A3:1 r:1"}]})"},
};

// Rendered straight into its file, a clip is the same, sample for sample, as rendered in
// memory, and the file is one a later start takes.
TEST(ClipDiskCacheStraight, AClipRenderedIntoItsFileIsTheClipRenderedInMemory) {
    for (const StraightCase& c : kStraightCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const eng::AudioClip wanted = render(c.recipe);
        std::string error;
        std::optional<eng::SoundRecipe> recipe =
            eng::Synth::read(nlohmann::json::parse(c.recipe), error);
        ASSERT_TRUE(recipe) << error;
        const size_t samples = size_t(eng::RecipeRenderer::clipFrames(*recipe)) * 2;
        ASSERT_EQ(samples, wanted.samples.size());

        const eng::ClipDiskCache cache((dir.path() / "straight").string());
        const uint64_t key = eng::ClipDiskCache::keyOf(c.recipe);
        eng::AudioClip made;
        made.name = "loop";
        auto renderInto = [&](eng::ClipStore& store) {
            eng::RecipeRenderer::render(*recipe, store);
        };
        ASSERT_TRUE(cache.make(key, made, samples, renderInto, error)) << error;
        ASSERT_TRUE(made.onDisk());
        EXPECT_EQ(samplesIn(made), wanted.samples);
        eng::AudioClip found;
        found.name = "loop";
        EXPECT_TRUE(cache.find(key, found));
        EXPECT_EQ(filesIn(dir.path() / "straight"), 1u);

        // The same file as one written from the clip in memory.
        const eng::ClipDiskCache copies((dir.path() / "copied").string());
        eng::AudioClip copied = wanted;
        ASSERT_TRUE(copies.keep(key, copied, error)) << error;
        EXPECT_TRUE(bytesOf(made.file) == bytesOf(copied.file));
    }
}

// A file may grow no larger than `bytes` while it lives: writes past it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &was_);
        rlimit limited = was_;
        limited.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &was_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit was_{};
    void (*signal_)(int);
};

// A disk that fills while the song is written into it: no file is left, not even in part, and
// the song is made in memory instead, said once.
TEST_F(ClipDiskCacheFolder, RendersTheSongInMemoryWhenTheDiskFillsWhileItIsWritten) {
    const std::vector<int16_t>& wanted = inMemory.clip("song")->samples;
    const rlim_t fileBytes = 44 + wanted.size() * 2 + 24;
    struct Case {
        const char* what;
        rlim_t limit;
    };
    const Case cases[] = {
        {"in the first stretches", 64 * 1024},
        {"at its last sample", fileBytes - 24 - 1},
        {"at its own chunk", fileBytes - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(diskDir());
        LogLines log;
        eng::ClipLibrary library;
        {
            FileSizeLimit full(c.limit);
            ASSERT_TRUE(library.load(assets.path().string(), diskDir()));
        }
        const eng::AudioClip& song = *library.clip("song");
        EXPECT_FALSE(song.onDisk());
        EXPECT_EQ(song.samples, wanted);
        EXPECT_EQ(filesIn(diskDir()), 0u);
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_TRUE(log.mentions("File too large")) << log.all();
        EXPECT_TRUE(log.mentions("stay in memory")) << log.all();
    }
    // With room on the disk the same load keeps the song there.
    eng::ClipLibrary library;
    EXPECT_TRUE(loadSong(library).onDisk());
}

}  // namespace
