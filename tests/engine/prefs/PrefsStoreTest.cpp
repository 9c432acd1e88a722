/*
 * Pins down the ordinary behaviour of the integer store, with and without a file behind it. The
 * file tests set values, save, and then look through a newly opened store, at the raw JSON on
 * disk, or both, so a mistake shared by writing and reading can show. Saving with nothing set
 * leaves the folder untouched, and a failed save keeps its changes for the next attempt. The last
 * tests check which folders are accepted before a store is opened.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/DataDir.h"
#include "support/LogLines.h"

namespace eng {
namespace {

using Limits = std::numeric_limits<int32_t>;

TEST(PrefsInMemoryTest, ReadsDefaultsUntilSetThenTheLatestValue) {
    Prefs prefs;
    EXPECT_EQ(prefs.getInt("coins", 7), 7);
    // Asking with a default must not create the key.
    EXPECT_FALSE(prefs.hasKey("coins"));

    prefs.setInt("coins", -3);
    prefs.setInt("level", Limits::max());
    prefs.setInt("coins", Limits::min());

    EXPECT_EQ(prefs.getInt("coins", 7), Limits::min());
    EXPECT_EQ(prefs.getInt("level", 7), Limits::max());
    EXPECT_TRUE(prefs.hasKey("coins"));
    // Setting coins twice leaves one entry, not two.
    EXPECT_EQ(prefs.keys(), (std::vector<std::string>{"coins", "level"}));
    // A store made without a folder has nowhere to write, and saving it still counts as success.
    EXPECT_TRUE(prefs.save());
}

class PrefsFileTest : public testing::Test {
protected:
    DataDir dir;
    LogLines logs;
};

TEST_F(PrefsFileTest, ValuesSurviveReopeningAsAFlatJsonObject) {
    // The quote and backslash need escaping in JSON, and é takes more than one byte in UTF-8. The
    // stored zero shows that zero is not taken for a missing key, as reading falls back to 99.
    const std::map<std::string, int32_t> stored = {
        {"zero", 0},
        {"minus one", -1},
        {"lowest", Limits::min()},
        {"highest", Limits::max()},
        {"quote\"and\\slash", 12},
        {"niveau-é", 3},
    };
    {
        // This store is gone before the next one opens, so the values can reach it through the
        // file alone.
        auto prefs = dir.openPrefs();
        for (const auto& [key, value] : stored) prefs->setInt(key, value);
        ASSERT_TRUE(prefs->save());
    }

    auto reopened = dir.openPrefs();
    for (const auto& [key, value] : stored) EXPECT_EQ(reopened->getInt(key, 99), value) << key;
    EXPECT_EQ(reopened->keys().size(), stored.size());

    nlohmann::json onDisk = dir.readJson("prefs.json");
    ASSERT_TRUE(onDisk.is_object());
    // Comparing whole maps also catches extra keys, which the loop above would not notice.
    EXPECT_EQ(onDisk.get<decltype(stored)>(), stored);
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
}

TEST_F(PrefsFileTest, FreshInstallWritesNothingAndStoresOnlyKeysThatWereSet) {
    auto prefs = dir.openPrefs();
    EXPECT_EQ(prefs->getInt("sound", 1), 1);
    EXPECT_EQ(prefs->getInt("music", 1), 1);
    ASSERT_TRUE(prefs->save());
    // Reading a default does not count as a change. Had it been stored, a later change of that
    // default in code would no longer take effect.
    EXPECT_TRUE(dir.names().empty());

    prefs->setInt("sound", 0);
    ASSERT_TRUE(prefs->save());
    EXPECT_EQ(dir.readJson("prefs.json"), nlohmann::json({{"sound", 0}}));
}

TEST_F(PrefsFileTest, KeysThisBuildDoesNotUseAreKeptOnSave) {
    dir.write("prefs.json", R"({"from_a_newer_build": 12, "coins": 1})");
    auto prefs = dir.openPrefs();
    prefs->setInt("coins", 2);
    ASSERT_TRUE(prefs->save());

    EXPECT_EQ(dir.readJson("prefs.json"),
              nlohmann::json({{"from_a_newer_build", 12}, {"coins", 2}}));
}

TEST_F(PrefsFileTest, EachSaveKeepsThePreviousStateAsTheBackup) {
    auto prefs = dir.openPrefs();
    prefs->setInt("coins", 1);
    ASSERT_TRUE(prefs->save());
    // There was no file before the first save, hence nothing to back up.
    EXPECT_FALSE(dir.exists("prefs.json.bak"));
    prefs->setInt("coins", 2);
    ASSERT_TRUE(prefs->save());
    prefs->setInt("coins", 3);
    ASSERT_TRUE(prefs->save());

    EXPECT_EQ(dir.readJson("prefs.json"), nlohmann::json({{"coins", 3}}));
    // The backup goes back one step: after saving 1, 2 and 3 it holds 2, and 1 is gone.
    EXPECT_EQ(dir.readJson("prefs.json.bak"), nlohmann::json({{"coins", 2}}));
    // The exact list also shows that no scratch file stays behind after a successful save.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(PrefsFileTest, FailedSaveReportsKeepsThePreviousFileAndRetriesLater) {
    auto prefs = dir.openPrefs();
    prefs->setInt("coins", 1);
    ASSERT_TRUE(prefs->save());
    prefs->setInt("coins", 2);
    // A folder where the scratch file belongs makes the write fail, even for root.
    std::filesystem::create_directory(dir.path("prefs.json.tmp"));

    EXPECT_FALSE(prefs->save());
    EXPECT_TRUE(logs.mentions("save failed")) << logs.all();
    // The old file stays in place until the new text has been written in full, so a failure on the
    // way costs nothing already stored.
    EXPECT_EQ(dir.readJson("prefs.json"), nlohmann::json({{"coins", 1}}));

    std::filesystem::remove(dir.path("prefs.json.tmp"));
    // Nothing is set between the two saves, so the value 2 reaches the disk only if the failed
    // save left it marked as unsaved.
    EXPECT_TRUE(prefs->save());
    EXPECT_EQ(dir.openPrefs()->getInt("coins", 0), 2);
}

// The path is a function because it depends on the test's own temporary folder, which does not
// exist yet when the cases are registered. The reason is a piece of text the error must contain.
struct UnusableFolder {
    const char* name;
    std::string (*path)(const DataDir&);
    const char* reason;
};
void PrintTo(const UnusableFolder& c, std::ostream* out) {
    *out << c.name;
}

class PrefsOpenTest : public testing::TestWithParam<UnusableFolder> {
protected:
    DataDir dir;
};

TEST_P(PrefsOpenTest, UnusableDataFolderIsReportedInsteadOfOpened) {
    const std::string path = GetParam().path(dir);
    // Skips just the /proc case on systems without it; the Missing case also names a path that
    // does not exist, and has to run.
    if (!std::filesystem::exists(path) && path.rfind("/proc", 0) == 0) GTEST_SKIP() << "no /proc";
    std::string error;

    EXPECT_FALSE(Prefs::checkWritable(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;

    // Without this the message from checkWritable would still be there and the last check would
    // pass whatever openFile did.
    error.clear();
    EXPECT_EQ(Prefs::openFile(path, error), nullptr);
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PrefsOpenTest,
    testing::Values(UnusableFolder{"Missing", [](const DataDir& d) { return d.path("nope"); },
                                   "does not exist"},
                    UnusableFolder{"PlainFile",
                                   [](const DataDir& d) {
                                       // Creating the file is part of working out the path, so
                                       // this has to run inside the test, before the folder is
                                       // checked.
                                       d.write("plain", "x");
                                       return d.path("plain");
                                   },
                                   "not a folder"},
                    // Root may write anywhere chmod allows; /proc refuses new files to everyone.
                    UnusableFolder{"ReadOnly", [](const DataDir&) { return std::string("/proc"); },
                                   "not writable"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PrefsOpenWritableTest, WritableFolderPassesAndIsLeftEmpty) {
    DataDir dir;
    std::string error;
    EXPECT_TRUE(Prefs::checkWritable(dir.dir(), error)) << error;
    // Trying out whether the folder can be written must leave no trial file behind.
    EXPECT_TRUE(dir.names().empty());
}

}  // namespace
}  // namespace eng
