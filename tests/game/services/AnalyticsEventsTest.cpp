/*
 * Checks which analytics events the game sends and when. Wins go through ControlData, which
 * reports a level only when the win unlocks it; the other events are sent by calling the manager
 * directly. The fake SDK records events in order and holds back the dependency answer until a test
 * gives it. ControlData keeps its levels in static fields, so the tests set them after the run has
 * started.
 */
#include <gtest/gtest.h>

#include "ServicesRun.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/services/FirebaseAnalyticManager.h"

namespace {

using Event = FakeAnalyticsSdk::Event;

struct WinCase {
    const char* name;
    int level, levelMax;
    std::vector<Event> sent;
};

// The event carries the unlocked level, not the one won: winning 44 with 44 as the highest open
// level sends 45. A win of level 1 while 2 is already open sends nothing, and neither does 45,
// which has no level after it.
const WinCase kWinCases[] = {
    {"first_win_of_level_1", 1, 1, {{"GAMELEVEL", "LEVEL", 2}}},
    {"level_44_at_the_frontier", 44, 44, {{"GAMELEVEL", "LEVEL", 45}}},
    {"replay_below_the_frontier", 1, 2, {}},
    {"last_level", 45, 45, {}},
};

class WinEvents : public testing::TestWithParam<WinCase> {};

TEST_P(WinEvents, ReportOnlyANewlyUnlockedLevel) {
    ServicesRun run;
    run.start();
    ControlData::mLevel = GetParam().level;
    ControlData::mLevelMax = GetParam().levelMax;
    ControlData::sendGameWins();
    // Comparing the whole list also catches an extra or repeated event.
    EXPECT_EQ(run.fakes.analytics->events, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Cases, WinEvents, testing::ValuesIn(kWinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WinEvents, Level1WonTwiceReportsOnce) {
    ServicesRun run;
    run.start();
    ControlData::sendGameWins();
    // The first win has raised mLevelMax to 2, so going back to level 1 makes the second win a
    // replay below the frontier.
    ControlData::mLevel = 1;
    ControlData::sendGameWins();
    EXPECT_EQ(run.fakes.analytics->events, (std::vector<Event>{{"GAMELEVEL", "LEVEL", 2}}));
}

TEST(WinEvents, ASkipUnlocksWithoutAnEvent) {
    ServicesRun run;
    run.start();
    ControlData::sendGameSkip();
    EXPECT_EQ(ControlData::mLevelMax, 2);
    EXPECT_TRUE(run.fakes.analytics->events.empty());
}

// Without the manager the win must still unlock level 2; only the report is lost.
TEST(WinEvents, NoManagerNoEventAndTheWinStillCounts) {
    ServicesRun run;
    RunOptions o;
    o.analyticsManager = false;
    run.start(o);
    ControlData::sendGameWins();
    EXPECT_EQ(ControlData::mLevelMax, 2);
    EXPECT_TRUE(run.fakes.analytics->events.empty());
}

// A status the SDK may answer with, the exact log lines it must cause, and whether data collection
// is on afterwards.
struct DependencyCase {
    DependencyStatus status;
    std::vector<std::string> lines;
    bool collecting;
};

const DependencyCase kDependencyCases[] = {
    {DependencyStatus::Available, {"Enabling data collection.", "Set user properties."}, true},
    {DependencyStatus::UnavailableMissing,
     {"Could not resolve all Firebase dependencies: UnavailableMissing"},
     false},
    {DependencyStatus::UnavailableUpdating,
     {"Could not resolve all Firebase dependencies: UnavailableUpdating"},
     false},
};

class DependencyCheck : public testing::TestWithParam<DependencyCase> {};

// Follows one check through its stages: asked at the start, answered by the SDK, handled one frame
// later. Only the last stage may change the status, write the log or switch collection on.
TEST_P(DependencyCheck, TheAnswerIsHandledOnTheNextFrameAndEventsNeverWait) {
    ServicesRun run;
    Driver& d = run.start();
    FirebaseAnalyticManager* m = FirebaseAnalyticManager::instance;
    ASSERT_EQ(run.fakes.analytics->checks(), 1);
    // Until the answer is handled the status reads as a failure, so code that looks at it early
    // does not take Firebase for available.
    EXPECT_EQ(m->dependencyStatus, DependencyStatus::UnavailableOther);
    m->AnalyticsMoreAds();  // before the answer: sent all the same
    EXPECT_EQ(run.fakes.analytics->events, (std::vector<Event>{{"MORE_ADS", "LEVEL", 1}}));

    // The start logs lines of its own, which would spoil the exact comparison below.
    d.clearLogs();
    run.fakes.analytics->answer(GetParam().status);
    EXPECT_TRUE(d.logs().empty()) << "the answer waits for the main loop";
    d.frames(1);
    EXPECT_EQ(d.logs(), GetParam().lines);
    EXPECT_EQ(m->dependencyStatus, GetParam().status);
    EXPECT_EQ(run.fakes.analytics->collecting, GetParam().collecting);
}

INSTANTIATE_TEST_SUITE_P(Statuses, DependencyCheck, testing::ValuesIn(kDependencyCases),
                         [](const auto& info) {
                             return std::string(dependencyStatusName(info.param.status));
                         });

TEST(AnalyticsEvents, EachOperationSendsItsEventAndParameter) {
    ServicesRun run;
    Driver& d = run.start();
    ControlData::mLevelMax = 7;
    auto* m = FirebaseAnalyticManager::instance;
    // Together with the 7 above, this number tells the sources apart: GAMELEVEL must send 7 from
    // mLevelMax and GAMEENDLESS the stored 4, while GAMECHALLENGE still sends 1.
    d.prefs().setInt("levelUnlockChallenge", 4);
    m->AnalyticsLevel();
    m->AnalyticsStartNotify();
    m->AnalyticsStartIcon();
    m->AnalyticsMoreAds();
    m->AnalyticsWatchVideo();
    m->AnalyticsGameSurvival();
    m->AnalyticsLevelChallenge();
    m->AnalyticsLevelEndLess();
    EXPECT_EQ(run.fakes.analytics->events,
              (std::vector<Event>{{"GAMELEVEL", "LEVEL", 7},
                                  {"StartGameNotify", "NOTIFICATIONS", 1},
                                  {"StartGameIcon", "ICON", 1},
                                  {"MORE_ADS", "LEVEL", 1},
                                  {"WATCHVIDEOCONTINUE", "VIDEO", 1},
                                  {"GAMESURVIVAL", "LEVEL", 1},
                                  {"GAMECHALLENGE", "LEVEL", 1},
                                  {"GAMEENDLESS", "LEVEL", 4}}));
}

}  // namespace
