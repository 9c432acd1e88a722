// What another program, a mistake or an attacker may leave under the store's file names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/DataDir.h"
#include "support/LogLines.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class PrefsPlantedFilesTest : public testing::Test {
protected:
    // Leaves prefs.json holding coins 2 and its backup coins 1.
    void saveTwoStates() {
        auto prefs = dir.openPrefs();
        prefs->setInt("coins", 1);
        ASSERT_TRUE(prefs->save());
        prefs->setInt("coins", 2);
        ASSERT_TRUE(prefs->save());
    }
    void plantPipe(const std::string& name) {
        // mkfifo fails when the name is taken, so the regular file has to go first. Removing a
        // name that does not exist is no error.
        fs::remove(dir.path(name));
        ASSERT_EQ(::mkfifo(dir.path(name).c_str(), 0644), 0);
    }
    // Opens the store, failing the test instead of hanging when a read waits on a pipe.
    std::unique_ptr<Prefs> openWithin20s() {
        alarm(20);
        auto prefs = dir.openPrefs();
        // A pending alarm would end the whole test process later, in the middle of some other
        // test.
        alarm(0);
        return prefs;
    }

    DataDir dir;
    LogLines logs;
};

// With the pipe at prefs.json the backup still gives 1. With the main file damaged and the pipe at
// prefs.json.bak neither can be read, so the default 0 comes back.
struct PipeCase {
    const char* name;
    const char* pipeAt;
    bool damageMain;   // so the backup is read too
    int32_t expected;  // coins read
};
void PrintTo(const PipeCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsPipeTest : public PrefsPlantedFilesTest, public testing::WithParamInterface<PipeCase> {};

TEST_P(PrefsPipeTest, IsSetAsideWithoutWaitingAndTheGameSavesOn) {
    const PipeCase& c = GetParam();
    saveTwoStates();
    if (c.damageMain) dir.write("prefs.json", "{\"coins\":");
    plantPipe(c.pipeAt);

    auto prefs = openWithin20s();
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getInt("coins", 0), c.expected);
    EXPECT_TRUE(logs.mentions(std::string(c.pipeAt) + " is not a regular file")) << logs.all();
    prefs->setInt("coins", 7);
    ASSERT_TRUE(prefs->save()) << logs.all();
    // The save has to put a new regular file under the name; opening the pipe for writing could
    // wait for a reader.
    EXPECT_TRUE(fs::is_regular_file(dir.path("prefs.json")));
    EXPECT_EQ(dir.readJson("prefs.json"), nlohmann::json({{"coins", 7}}));
    // The pipe itself must have been renamed, because copying its contents would mean reading from
    // it. The test looks for a name that begins with the old one plus ".damaged-" and is still a
    // pipe.
    bool pipeKept = false;
    for (const auto& name : dir.names())
        pipeKept |=
            name.rfind(std::string(c.pipeAt) + ".damaged-", 0) == 0 && fs::is_fifo(dir.path(name));
    EXPECT_TRUE(pipeKept) << "the pipe left its name";
}

INSTANTIATE_TEST_SUITE_P(Places, PrefsPipeTest,
                         testing::Values(PipeCase{"Main", "prefs.json", false, 1},
                                         PipeCase{"Backup", "prefs.json.bak", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsPlantedFilesTest, ALinkPlantedAsAScratchFileIsReplacedNotWrittenThrough) {
    saveTwoStates();
    const std::string victim = dir.path("victim.txt");
    dir.write("victim.txt", "not yours");
    for (const char* scratch : {"prefs.json.tmp", "prefs.json.bak.tmp"}) {
        SCOPED_TRACE(scratch);
        fs::create_symlink(victim, dir.path(scratch));
        auto prefs = dir.openPrefs();
        // The value changes in each pass, so the save has something to write and uses its scratch
        // files.
        prefs->setInt("coins", prefs->getInt("coins", 0) + 1);
        ASSERT_TRUE(prefs->save()) << logs.all();
        EXPECT_EQ(dir.read("victim.txt"), "not yours");
        for (const char* name : {"prefs.json", "prefs.json.bak"})
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path(name)))) << name;
        // symlink_status looks at the link itself; a plain exists would follow it to victim.txt
        // and report that instead.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path(scratch))));
    }
    // The store began at 2 and each of the two passes added one.
    EXPECT_EQ(dir.openPrefs()->getInt("coins", 0), 4);
}

}  // namespace
}  // namespace eng
