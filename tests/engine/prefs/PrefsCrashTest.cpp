#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "support/DataDir.h"
#include "support/LogLines.h"

namespace eng {
namespace {

constexpr int kKeys = 12;
constexpr int kKills = 200;

std::string keyName(int i) {
    return "key" + std::to_string(i);
}

// Child side: from whatever state it finds, saves generation after generation with every key
// equal to the generation, until killed. Says on `ready` when it starts saving.
[[noreturn]] void saveGenerationsUntilKilled(const std::string& dataDir, int ready) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string error;
    auto prefs = Prefs::openFile(dataDir, error);
    if (!prefs) _exit(2);
    char go = 1;
    if (write(ready, &go, 1) != 1) _exit(4);
    for (int32_t generation = prefs->getInt(keyName(0), 0) + 1;; ++generation) {
        for (int i = 0; i < kKeys; ++i) prefs->setInt(keyName(i), generation);
        if (!prefs->save()) _exit(3);
    }
}

TEST(PrefsCrashTest, KillDuringSavesLeavesAWholeOldOrNewState) {
    DataDir dir;
    LogLines logs;
    {
        auto prefs = dir.openPrefs();
        for (int i = 0; i < kKeys; ++i) prefs->setInt(keyName(i), 0);
        ASSERT_TRUE(prefs->save());
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pauseMicros(0, 3000);

    int32_t last = 0;
    int advances = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveGenerationsUntilKilled(dir.dir(), ready[1]);
        // The pause counts from the first save, not from the fork: a slow start (an emulated
        // CPU) would otherwise eat it, and every kill land before any save.
        close(ready[1]);  // so that a saver gone before saying so reads as the end
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1) << "the saver did not start, kill " << kill;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saver stopped by itself, code " << WEXITSTATUS(status) << ", kill " << kill;

        auto prefs = dir.openPrefs();
        ASSERT_TRUE(prefs);
        ASSERT_EQ(prefs->keys().size(), static_cast<size_t>(kKeys)) << "kill " << kill;
        const int32_t generation = prefs->getInt(keyName(0), -1);
        for (int i = 1; i < kKeys; ++i) {
            ASSERT_EQ(prefs->getInt(keyName(i), -1), generation) << keyName(i) << ", kill " << kill;
        }
        ASSERT_GE(generation, last) << "went back in time, kill " << kill;
        advances += generation > last;
        last = generation;
    }
    // Reading never needed the backup or found a damaged file.
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
    EXPECT_TRUE(dir.setAsideContents().empty());
    EXPECT_GT(last, 0) << "no save ever completed, so no kill hit one";
    RecordProperty("generations", last);
    RecordProperty("advances", advances);
}

}  // namespace
}  // namespace eng
