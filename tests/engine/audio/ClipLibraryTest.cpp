/*
 * Checks that a ClipLibrary loads a folder of sound recipes, keeps the good ones, reports the bad
 * ones and writes its clips out as WAV files. The fixture builds a new folder for each test with
 * one good recipe, two broken ones and a file that is no recipe, and captures the log. Loading
 * that folder returns false, yet the good clip stays usable, which is why the later tests ignore
 * the result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "support/LogLines.h"

namespace {

using namespace audiotest;
namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // library reads it.
    std::ofstream(file) << text;
}

class ClipLibraryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        write(dir.path() / "sounds/beep.json", R"({"parts": [{"freq": 1000, "length": 0.1}]})");
        write(dir.path() / "sounds/broken_field.json",
              R"({"parts": [{"env": {"decay": "slow"}}]})");
        write(dir.path() / "sounds/broken_text.json", R"({"parts": [)");
        write(dir.path() / "sounds/notes.txt", "not a recipe");
    }
    TempDir dir;
    LogLines log;
};

TEST_F(ClipLibraryFolder, KeepsGoodClipsAndNamesFileAndFieldOfBadOnes) {
    eng::ClipLibrary library;
    EXPECT_FALSE(library.load(dir.path().string()));
    EXPECT_EQ(library.names(), std::vector<std::string>{"beep"});
    ASSERT_EQ(library.errors().size(), 2u);
    // rfind from position 0 finds a match only at the start, so this requires the error to begin
    // with the file and field path.
    EXPECT_EQ(library.errors()[0].rfind("sounds/broken_field.json: parts[0].env.decay: ", 0), 0u)
        << library.errors()[0];
    EXPECT_EQ(library.errors()[1].rfind("sounds/broken_text.json: is not valid JSON", 0), 0u)
        << library.errors()[1];
    // One log line per error; notes.txt adds neither an error nor a line.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ClipLibraryFolder, LooksClipsUpByFileStem) {
    eng::ClipLibrary library;
    library.load(dir.path().string());
    const eng::AudioClip* beep = library.clip("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name, "beep");
    // The clip runs 0.05 s past the recipe's length of 0.1 s; the tolerance is one sample frame.
    EXPECT_NEAR(beep->seconds(), 0.15, 1.0 / kRate);
    // Measures inside the 0.1 s note, away from its start and end.
    EXPECT_NEAR(zeroCrossingHz(mono(*beep), 0.01, 0.09), 1000.0, 2.0);

    // Drops the two lines logged by the load, so the one counted below comes from the failed
    // lookup.
    log.lines.clear();
    EXPECT_EQ(library.clip("beeep"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("\"beeep\""), std::string::npos) << log.lines[0];
}

TEST(ClipLibrary, MissingFolderIsAnErrorNotACrash) {
    TempDir dir;
    eng::ClipLibrary library;
    EXPECT_FALSE(library.load((dir.path() / "nowhere").string()));
    EXPECT_EQ(library.errors().size(), 1u);
    EXPECT_TRUE(library.names().empty());
}

uint32_t le32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    // Takes the highest byte first, so 44 AC 00 00 in the file reads as 0x0000AC44, or 44100.
    // Without the uint8_t cast a byte of 0x80 or more could be sign-extended where char is signed
    // and overwrite the higher bits.
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}
uint16_t le16(const std::vector<char>& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

// What a WAV reader needs: the RIFF and fmt fields of 16-bit stereo PCM at 44100 Hz, sizes
// that add up, and the clip's samples as they are.
TEST_F(ClipLibraryFolder, DumpsEachClipAsAPcmWavFile) {
    eng::ClipLibrary library;
    library.load(dir.path().string());
    fs::path out = dir.path() / "dump/nested";
    ASSERT_TRUE(library.dumpWavs(out.string()));
    ASSERT_TRUE(fs::exists(out / "beep.wav"));
    EXPECT_FALSE(fs::exists(out / "broken_field.wav"));

    std::ifstream in(out / "beep.wav", std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto& samples = library.clip("beep")->samples;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    ASSERT_EQ(b.size(), 44u + dataBytes);
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 44 header bytes less 8 is 36, plus the
    // data.
    EXPECT_EQ(le32(b, 4), 36u + dataBytes);
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(le16(b, 20), 1u);  // PCM
    EXPECT_EQ(le16(b, 22), 2u);
    EXPECT_EQ(le32(b, 24), 44100u);
    EXPECT_EQ(le32(b, 28), 44100u * 4);
    EXPECT_EQ(le16(b, 32), 4u);
    EXPECT_EQ(le16(b, 34), 16u);
    EXPECT_EQ(std::string(b.data() + 36, 4), "data");
    EXPECT_EQ(le32(b, 40), dataBytes);
    std::vector<int16_t> back(samples.size());
    for (size_t i = 0; i < back.size(); ++i) back[i] = int16_t(le16(b, 44 + 2 * i));
    EXPECT_EQ(back, samples);
}

TEST_F(ClipLibraryFolder, DumpFailsWhenTheFolderCannotBeMade) {
    eng::ClipLibrary library;
    library.load(dir.path().string());
    // A plain file takes the folder's name, so no folder can be made beneath it.
    write(dir.path() / "blocker", "a file where the folder should go");
    log.lines.clear();
    EXPECT_FALSE(library.dumpWavs((dir.path() / "blocker/sub").string()));
    EXPECT_FALSE(log.lines.empty());
}

}  // namespace
