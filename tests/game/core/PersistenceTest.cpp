/*
 * Checks what the game leaves in its preferences file: when it is written, how bad values read,
 * and what survives when the process dies in the middle of saving. The kill tests fork a child
 * that plays in its own DataDir and ends by SIGKILL, sent either by the parent after a random
 * pause or by the replaced fsync after a chosen sync call. The parent waits for the child to end,
 * then reopens the folder through eng::Prefs and judges the stored keys. The sync counter is armed
 * only in the child, just before the action under test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/Prefs.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/screens/HelpRun.h"
#include "support/DataDir.h"
#include "support/Kit.h"
#include "support/LogLines.h"

// The game's every fsync, so a test can kill it right after a chosen one; passed on otherwise.
namespace {
// Counts down by one per fsync while it is not negative: with 2, two syncs return normally and the
// third one kills.
std::atomic<int> gSyncsBeforeKill{-1};  // -1: never kill
}  // namespace
// C linkage gives this the same symbol as the C library's function, so calls from the test program
// bind here. The work goes through the raw system call, because calling fsync by name would
// recurse.
extern "C" int fsync(int fd) {
    int result = int(::syscall(SYS_fsync, fd));
    // fetch_sub returns the value from before the decrement, so the kill falls on the call that
    // finds 0, and only after the real sync is done. The first test keeps a counter at -1 from
    // moving.
    if (gSyncsBeforeKill.load() >= 0 && gSyncsBeforeKill.fetch_sub(1) == 0) ::raise(SIGKILL);
    return result;
}

namespace {

TEST(Persistence, AFreshInstallThatOnlyLooksAroundWritesNoFile) {
    DataDir dir;
    {
        // The inner block destroys the Driver before the file is looked for, so a write made while
        // shutting down would be caught too.
        Driver d(inFolder(dir));
        startToMap(d);
        d.tapObject("MapsLevelBtn5");
        d.tapObject("nextPage");
        d.seconds(0.5);
        d.tapObject("MapsLevelBtn1");
        d.seconds(0.5);
    }
    EXPECT_FALSE(dir.exists(DataDir::kPrefs)) << dir.read(DataDir::kPrefs);
}

TEST(Persistence, TheFileHoldsOnlyTheGamesKeysAndKeepsUnknownOnes) {
    DataDir dir;
    dir.write(DataDir::kPrefs, R"({"muh1": 5, "muh2": 1, "muh46": 1, "other.tool": 9})");
    {
        Driver d(inFolder(dir));
        startToMap(d);
        d.tapObject("MapsLevelBtn2");
        // Level 2 goes from 1 to 5 and level 3 appears with 1. The other keys have to come through
        // the rewrite untouched.
        ControlObject::bornEffectWins();
        d.frames(1);
    }
    EXPECT_EQ(
        dir.readJson(DataDir::kPrefs),
        nlohmann::json::parse(R"({"muh1": 5, "muh2": 5, "muh3": 1, "muh46": 1, "other.tool": 9})"));
}

TEST(Persistence, BadValuesReadAsDefaultsAndTheFileIsKeptAsideBeforeTheNextSave) {
    DataDir dir;
    // The string, the fraction, the number too large for 32 bits and the null are bad. The -4 and
    // the 0 are valid and must be read as they stand.
    dir.write(DataDir::kPrefs, R"({"muh1": 5, "muh2": "won", "muh3": 2.5, "mua": 99999999999,
                       "mus": -4, "mud": null, "muf": 0, "muh46": 1})");
    Driver d(inFolder(dir));
    startToMap(d);
    // Levels 2 and 3 fall back to locked and the stored level 46 does not count, which leaves
    // level 1 as the highest.
    EXPECT_EQ(ControlData::mLevelMax, 1);
    EXPECT_EQ(ControlData::getLevelStatus(2), ControlGames::LEVEL_LOCK);
    EXPECT_EQ(ControlData::mHintAmount, 0);
    EXPECT_EQ(ControlData::mSkipAmount, -4) << "any 32-bit value reads as stored";
    EXPECT_EQ(ControlAudio::inMusic, 1);
    EXPECT_EQ(ControlAudio::inSound, 0);
    bool mentioned = false;
    for (auto& l : d.logs()) mentioned |= l.find(levelKey(2)) != std::string::npos;
    EXPECT_TRUE(mentioned) << "a bad value leaves a log line";

    d.tapObject("MapsLevelBtn1");
    // Level 1 is already stored as 5, so the win changes only level 2, from its default 0 to 1.
    // The bad entries that were not overwritten are dropped from the new file.
    ControlObject::bornEffectWins();
    EXPECT_EQ(dir.setAside().size(), 1u) << "the file with the bad values is kept";
    EXPECT_EQ(dir.readJson(DataDir::kPrefs),
              nlohmann::json::parse(R"({"muh1": 5, "muh2": 1, "mus": -4, "muf": 0, "muh46": 1})"));
}

// Child side: the game from its loader, winning level after level at the frontier until every
// level is won or it is killed. Tells the parent through `ready` when the wins begin.
[[noreturn]] void winUntilKilled(const std::string& dataDir, int ready) {
    // Asks the kernel to kill this child when its parent dies, so an aborted test run leaves no
    // game playing on.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    {
        DriverOptions o;
        o.loadSounds = false;
        o.dataDir = dataDir;
        Driver d(o);
        startToMap(d);
        d.open("GamesScene9");
        char go = 1;
        // The parent blocks on this byte, so its random pause starts with the first win and not
        // with the start-up.
        if (write(ready, &go, 1) != 1) _exit(3);
        while (ControlData::getLevelStatus(ControlGames::LEVEL_MAX) != ControlGames::LEVEL_WIN) {
            // A win acts on mLevel, while mLevelMax holds the newest unlocked level. Copying it
            // before each win keeps play at the frontier.
            ControlData::mLevel = ControlData::mLevelMax;
            ControlObject::bornEffectWins();
            d.frames(1);
        }
    }
    // _exit runs no destructors and none of the exit handlers inherited from the test program. The
    // Driver therefore lives in the block above, which has already closed.
    _exit(0);
}

// What a kill may leave: levels 1..k won, then level k+1 playable or not yet unlocked, then
// nothing; only level keys; a file that reads without its backup and was never set aside.
// Returns k.
int checkProgress(const DataDir& dir, const std::string& where) {
    LogLines logs;
    std::string error;
    auto prefs = eng::Prefs::openFile(dir.dir(), error);
    EXPECT_TRUE(prefs) << error;
    if (!prefs) return -1;
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(logs.lines.empty()) << where << ": " << logs.lines.front();
    EXPECT_EQ(dir.setAside().size(), 0u) << where;
    // Having no file is a valid result, since the kill may come before the first save.
    if (dir.exists(DataDir::kPrefs)) {
        EXPECT_FALSE(dir.readJson(DataDir::kPrefs).is_discarded()) << where;
    }
    int won = 0;
    while (won < 45 && prefs->getInt(levelKey(won + 1), -1) == 5) ++won;
    for (int l = won + 1; l <= 45; ++l) {
        int32_t s = prefs->getInt(levelKey(l), -1);
        // With 7 won levels, level 8 may hold 1 or have no key, and levels 9 to 45 must have no
        // key. The -1 passed as the default stands for a missing key.
        bool frontier = l == won + 1 && (s == 1 || (l == 1 && s == -1));
        EXPECT_TRUE(frontier || s == -1)
            << where << ": level " << l << " holds " << s << " after " << won << " won levels";
    }
    // rfind with position 0 can match only at the very start, so a result of 0 means the key
    // begins with the prefix.
    for (auto& k : prefs->keys())
        EXPECT_EQ(k.rfind(ControlGames::TEXT_LEVEL_STATUS, 0), 0u) << where << ": key " << k;
    return won;
}

TEST(Persistence, KillingTheGameDuringWinsNeverLeavesADamagedOrHalfRecordedProgress) {
    constexpr int kKills = 40;
    // How long the 45 wins take here, so the kills spread over them.
    double winSeconds = 0;
    {
        DataDir dir;
        Driver d(inFolder(dir));
        startToMap(d);
        auto t0 = std::chrono::steady_clock::now();
        for (int l = 1; l <= 45; ++l) {
            ControlData::mLevel = l;
            ControlObject::bornEffectWins();
        }
        winSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const unsigned seed = std::random_device{}();
    // Puts the seed into any failure message, so the same series of pauses can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // The range reaches 1.2 times the measured duration, so some kills may come after the last
    // win. Half a second, for example, gives pauses of 0 to 600001 microseconds.
    std::uniform_int_distribution<int> pauseMicros(0, int(winSeconds * 1.2e6) + 1);
    int inside = 0;
    // The counter's name hides the system call inside the loop, which is why that call is written
    // with a leading ::.
    for (int kill = 0; kill < kKills; ++kill) {
        DataDir dir;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            // This does not return, so the child cannot run on into the parent's half of the loop.
            winUntilKilled(dir.dir(), pipeFds[1]);
        }
        // The parent must drop its copy of the write end. Otherwise read would wait forever if the
        // child died before sending its byte, instead of returning 0.
        close(pipeFds[1]);
        char go = 0;
        ASSERT_EQ(read(pipeFds[0], &go, 1), 1) << "the game did not reach its first level";
        close(pipeFds[0]);
        // A child that finished early remains as a zombie until waitpid, so its process id is
        // still valid for the kill.
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        int won = checkProgress(dir, "kill " + std::to_string(kill));
        inside += won > 0 && won < 45;
    }
    EXPECT_GT(inside, 0) << "no kill landed among the wins (they take " << winSeconds << " s)";
    RecordProperty("killsAmongWins", inside);
}

using StoreState = std::map<std::string, int32_t>;

// A store that cannot be opened gives the same empty map as one without keys.
StoreState storedIn(const DataDir& dir) {
    std::string error;
    auto prefs = eng::Prefs::openFile(dir.dir(), error);
    StoreState values;
    if (!prefs) return values;
    for (auto& k : prefs->keys()) values[k] = prefs->getInt(k, 0);
    return values;
}

// One thing a player does that changes the progress, from a level screen with the support panel
// in the state `prepare` leaves.
struct PlayerAction {
    const char* name;
    Stored stored;
    // prepare runs before the sync counter is armed; only act and the two frames after it are
    // exposed to a kill.
    std::function<void(HelpRun&)> prepare, act;
};
// The test framework finds this by argument type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const PlayerAction& a, std::ostream* out) {
    *out << a.name;
}

// Each entry has level 3 as its frontier, because actUntilKilled opens level 3.
const PlayerAction kActions[] = {
    {"WinAtTheFrontier",
     {.frontier = 3},
     [](HelpRun&) {},
     [](HelpRun&) { ControlObject::bornEffectWins(); }},
    {"SkipWithAStoredSkip",
     {.frontier = 3, .skips = 2},
     [](HelpRun& r) { r.d.tapObject("buttonSkip"); },
     [](HelpRun& r) { r.d.tapObject("PanelSkipBtn"); }},
    {"HintWithAStoredHint",
     {.frontier = 3, .hints = 2},
     [](HelpRun& r) { r.d.tapObject("buttonHint"); },
     [](HelpRun& r) { r.d.tapObject("PanelHintBtn"); }},
};

// Child side: level 3 open with what the action needs saved, then (when `act`) the action,
// killed right after its sync call number killAfter + 1 (-1: never).
[[noreturn]] void actUntilKilled(const DataDir& dataDir, const PlayerAction& a, bool act,
                                 int killAfter) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    {
        HelpRun r(inFolder(dataDir));
        r.play(3, a.stored);
        a.prepare(r);
        // Saving the starting state first means that the syncs counted below belong to the action
        // and not to its setup.
        if (!r.d.prefs().save()) _exit(3);
        if (act) {
            gSyncsBeforeKill = killAfter;
            a.act(r);
            // The counter stays armed for two more frames, so a save made shortly after the action
            // is hit as well.
            r.d.frames(2);
            // Disarmed before the HelpRun is destroyed, so syncs during shutdown neither count nor
            // kill.
            gSyncsBeforeKill = -1;
        }
    }
    _exit(0);
}

class OneSavePerAction : public testing::TestWithParam<PlayerAction> {};

// Two runs without a kill record the store before and after the action. The action is then
// repeated in a fresh folder with the kill one sync later each time, until a run ends by itself.
TEST_P(OneSavePerAction, AKillAtAnySyncLeavesTheStateBeforeOrAfterNothingBetween) {
    const PlayerAction& a = GetParam();
    auto run = [&](const DataDir& dir, bool act, int killAfter) {
        pid_t child = fork();
        if (child == 0) actUntilKilled(dir, a, act, killAfter);
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    };
    auto exitedWell = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; };
    StoreState before, after;
    {
        DataDir untouched, done;
        ASSERT_TRUE(exitedWell(run(untouched, false, -1)));
        before = storedIn(untouched);
        ASSERT_TRUE(exitedWell(run(done, true, -1)));
        after = storedIn(done);
    }
    // If both states were equal, a found state would match both or neither and the loop below
    // could prove nothing.
    ASSERT_NE(before, after) << "the action changed nothing";
    int atBefore = 0, atAfter = 0, syncs = 0;
    for (;; ++syncs) {
        DataDir dir;
        int status = run(dir, true, syncs);
        // The run outlived its counter, so each sync has had its turn. With two syncs, runs 0 and
        // 1 are killed and run 2 exits, leaving syncs at 2.
        if (exitedWell(status)) break;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_EQ(dir.setAside().size(), 0u) << a.name << ", killed after sync " << syncs + 1;
        StoreState found = storedIn(dir);
        atBefore += found == before;
        atAfter += found == after;
        EXPECT_TRUE(found == before || found == after)
            << a.name << ": killed after sync " << syncs + 1 << ", the store holds a state between";
    }
    EXPECT_GT(atAfter, 0) << "no kill landed after the save";
    RecordProperty("syncs", syncs);
    RecordProperty("killsLeavingBefore", atBefore);
}

INSTANTIATE_TEST_SUITE_P(Actions, OneSavePerAction, testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
