/*
 * Tests the two desktop files that stand in for phone services: analytics.jsonl, with one event to
 * a line, and notifications.json, which holds the reminder schedule. Both are read when their
 * service is created; a damaged file is moved aside unchanged and a usable one takes its place.
 * Some tests create a service directly on a temporary folder, others start a whole run on it. The
 * last ones put pipes, links and a full disk in the way, where the game must neither hang nor
 * stop.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "ServicesRun.h"
#include "engine/core/Log.h"
#include "game/core/ControlData.h"
#include "game/services/IsoLocalTime.h"
#include "game/services/desktop/JsonNotificationService.h"
#include "game/services/desktop/JsonlAnalyticsSdk.h"

namespace {

// A final newline adds no empty entry, and a last line without one is still returned: "a\nb" and
// "a\nb\n" both give two lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Spells out the expected line byte by byte, so the order of the keys and the lack of spaces are
// part of what is tested. The names go in unescaped and must not contain quotes or backslashes.
std::string eventLine(const char* event, const char* param, int value, DeviceClock::TimePoint t) {
    return std::string(R"({"event":")") + event + R"(","param":")" + param + R"(","value":)" +
           std::to_string(value) + R"(,"time":")" + isoLocalTime(t) + "\"}";
}

TEST(AnalyticsFile, OneEventAnObjectALineStampedWithTheLocalTime) {
    TempFolder data;
    auto clock = std::make_shared<FakeClock>();
    JsonlAnalyticsSdk sdk(data.path("analytics.jsonl"), clock);
    const auto t0 = clock->now();
    sdk.logEvent("GAMELEVEL", "LEVEL", 2);
    clock->advance(90);
    sdk.logEvent("MORE_ADS", "LEVEL", 1);
    EXPECT_EQ(lines(data.read("analytics.jsonl")),
              (std::vector<std::string>{eventLine("GAMELEVEL", "LEVEL", 2, t0),
                                        eventLine("MORE_ADS", "LEVEL", 1, clock->now())}));
    // The stamp has whole seconds and an explicit offset such as +00:00, so a reader can tell the
    // moment without knowing the device's time zone.
    EXPECT_TRUE(std::regex_match(isoLocalTime(t0),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")));
}

// The file text before the start and the lines of it that must survive.
struct DamagedLog {
    const char* name;
    std::string text;
    std::vector<std::string> kept;
};

const std::string kGood =
    R"({"event":"StartGameIcon","param":"ICON","value":1,"time":"2025-01-01T10:00:00+00:00"})";

// A line is kept only if it is a complete event: a torn end, a missing time or a value given as
// the text "2" drops that line alone. In the last case the bad line comes first, so reading must
// go on past it.
const DamagedLog kDamagedLogs[] = {
    {"garbage", "\x01\x02 not json at all\n", {}},
    {"torn_last_line", kGood + "\n" + R"({"event":"GAMELEV)", {kGood}},
    {"object_without_time",
     kGood + "\n" + R"({"event":"X","param":"LEVEL","value":1})" + "\n",
     {kGood}},
    {"value_not_whole",
     R"({"event":"X","param":"LEVEL","value":"2","time":"t"})"
     "\n" +
         kGood + "\n",
     {kGood}},
};

class DamagedAnalyticsFile : public testing::TestWithParam<DamagedLog> {};

TEST_P(DamagedAnalyticsFile, IsSetAsideAndRewrittenWithTheLinesThatRead) {
    TempFolder data;
    data.write("analytics.jsonl", GetParam().text);
    std::vector<std::string> logs;
    // The sink writes into the local list, so the previous one is put back below before that list
    // goes away.
    auto sink = eng::setLogSink([&](const std::string& l) { logs.push_back(l); });
    auto clock = std::make_shared<FakeClock>();
    JsonlAnalyticsSdk sdk(data.path("analytics.jsonl"), clock);
    sdk.logEvent("GAMELEVEL", "LEVEL", 3);
    eng::setLogSink(sink);

    auto aside = data.setAside("analytics.jsonl");
    ASSERT_FALSE(aside.empty());
    // The copy set aside must equal the original to the byte, so nothing dropped from the
    // rewritten file is lost.
    EXPECT_EQ(data.read(aside.front()), GetParam().text);
    auto expected = GetParam().kept;
    // The new event follows the kept lines, which shows that logging carries on in the repaired
    // file.
    expected.push_back(eventLine("GAMELEVEL", "LEVEL", 3, clock->now()));
    EXPECT_EQ(lines(data.read("analytics.jsonl")), expected);
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs[0].find("was damaged"), std::string::npos) << logs[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedAnalyticsFile, testing::ValuesIn(kDamagedLogs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyticsFile, AGoodFileIsLeftAsItIs) {
    TempFolder data;
    data.write("analytics.jsonl", kGood + "\n");
    JsonlAnalyticsSdk sdk(data.path("analytics.jsonl"), std::make_shared<FakeClock>());
    // Merely opening a good file must not move or rewrite it, or each start would leave another
    // copy behind.
    EXPECT_TRUE(data.setAside("analytics.jsonl").empty());
    EXPECT_EQ(data.read("analytics.jsonl"), kGood + "\n");
}

// The run's reminders and start event through the desktop files, as `--from-notification`
// and the data folder give them.
class DesktopFilesRun : public testing::Test {
protected:
    // Starts a run on this test's folder. Files that the run should find there must be written
    // before the call.
    Driver& start(bool fromNotification) {
        RunOptions o;
        o.desktopFiles = true;
        o.dataDir = data.dir();
        o.fromNotification = fromNotification;
        return run.start(o);
    }
    nlohmann::json schedule() { return nlohmann::json::parse(data.read("notifications.json")); }

    // Declared before run, and so destroyed after it: the folder still exists while the run shuts
    // down.
    TempFolder data;
    ServicesRun run;
};

TEST_F(DesktopFilesRun, FromANotificationTheStartEventIsLoggedToTheFile) {
    Driver& d = start(true);
    // The start event is sent about 10 s into the run, so the test waits just longer than that.
    d.seconds(10.1);
    const auto stamp = run.fakes.clock->now();
    EXPECT_EQ(lines(data.read("analytics.jsonl")),
              std::vector<std::string>{eventLine("StartGameNotify", "NOTIFICATIONS", 1, stamp)});
}

TEST_F(DesktopFilesRun, TheScheduleFileHoldsTheEightRemindersOfThisStart) {
    // Read before the start, because the reminder times are counted from the moment of the start.
    const auto now = run.fakes.clock->now();
    // The old entry has id 4, which the new schedule uses too. Finding exactly eight entries with
    // the new texts shows that it was replaced, not kept or added to.
    data.write(
        "notifications.json",
        R"([{"id":4,"channel":"notify_1","title":"old","text":"old","small_icon":"icon_0",)"
        R"("large_icon":"icon_1","color":[1,1,1,1],"fire_at":"2020-01-01T00:00:00+00:00"}])");
    start(false);
    auto s = schedule();
    ASSERT_EQ(s.size(), 8u);
    // One, two and three days, then one, two, three, four and eight weeks: 168 h is 7 days and
    // 1344 h is 56.
    const int hours[] = {24, 48, 72, 168, 336, 504, 672, 1344};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i]["id"], i + 1);
        EXPECT_EQ(s[i]["channel"], "notify_1");
        EXPECT_EQ(s[i]["title"], "Quizzlo");
        EXPECT_EQ(s[i]["text"], "Hey you, I NEED SOME HELP !");
        EXPECT_EQ(s[i]["small_icon"], "icon_0");
        EXPECT_EQ(s[i]["large_icon"], "icon_1");
        // Compared exactly as doubles. A 0.94 stored as a float and widened would read back as
        // 0.9399999..., and the test would fail.
        EXPECT_EQ(s[i]["color"], nlohmann::json({0.94, 0.54, 0.02, 1.0}));
        EXPECT_EQ(s[i]["fire_at"], isoLocalTime(now + std::chrono::hours(hours[i])));
    }
}

// A whole reminder entry with this id, as the file holds one.
std::string scheduleWithId(const std::string& id) {
    // The id is pasted in as raw text, so the cases can hold numbers that do not fit an int.
    return "[{\"id\":" + id +
           ",\"channel\":\"notify_1\",\"title\":\"t\",\"text\":\"t\",\"small_icon\":\"a\","
           "\"large_icon\":\"b\",\"color\":[1,1,1,1],\"fire_at\":\"x\"}]";
}

struct BadSchedule {
    const char* name;
    std::string text;
};
// GoogleTest finds this function by its name and uses it to print a parameter. It keeps the case
// texts, one of them 200000 characters long, out of the test output.
void PrintTo(const BadSchedule& c, std::ostream* out) {
    *out << c.name;
}

// Takes only the parameter interface, since DesktopFilesRun already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class DamagedScheduleFile : public DesktopFilesRun,
                            public testing::WithParamInterface<BadSchedule> {};

TEST_P(DamagedScheduleFile, IsSetAsideAndRewritten) {
    data.write("notifications.json", GetParam().text);
    Driver& d = start(false);
    auto aside = data.setAside("notifications.json");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(data.read(aside.front()), GetParam().text);
    // The damage costs only the old schedule: the same start still plans its eight reminders.
    EXPECT_EQ(schedule().size(), 8u);
    bool logged = false;
    for (auto& l : d.logs()) logged |= l.find("was damaged; set aside") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Ids must be from 1 to 2147483647. 2147483648 is one too many, and 4294967297 is 2^32 + 1, which
// would pass as a valid 1 if it were cut to 32 bits before the check. An entry also needs its
// other fields, with four numbers for the colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedScheduleFile,
    testing::Values(
        BadSchedule{"NotJson", "not json"}, BadSchedule{"NotAList", "{\"id\": 1}"},
        BadSchedule{"EntryWithOnlyAnId", "[{\"id\": 1}]"},
        BadSchedule{
            "ColourOfThree",
            "[{\"id\":1,\"channel\":\"notify_1\",\"title\":\"t\",\"text\":\"t\","
            "\"small_icon\":\"a\",\"large_icon\":\"b\",\"color\":[1,1,1],\"fire_at\":\"x\"}]"},
        BadSchedule{"IdZero", scheduleWithId("0")}, BadSchedule{"IdNegative", scheduleWithId("-5")},
        BadSchedule{"IdPast32Bits", scheduleWithId("2147483648")},
        BadSchedule{"IdPast32BitsUnsigned", scheduleWithId("4294967297")},
        BadSchedule{"NestedTooDeep", std::string(100000, '[') + std::string(100000, ']')}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored id is the largest int, so counting on from it would overflow. New ids must come from
// elsewhere, stay positive, avoid the stored one and still rise by one.
TEST(ScheduleFile, TheLargestStoredIdLeavesRoomForNewOnes) {
    TempFolder data;
    data.write("notifications.json", scheduleWithId("2147483647"));
    JsonNotificationService reminders(data.path("notifications.json"), false);
    ASSERT_EQ(reminders.scheduled().size(), 1u) << "a 32-bit id is a good id";
    // The channel is registered before the first reminder is sent to it.
    reminders.registerChannel({"notify_1", "n", "n"});
    const int fresh = reminders.send({}, "notify_1");
    EXPECT_GT(fresh, 0);
    EXPECT_NE(fresh, 2147483647);
    EXPECT_EQ(reminders.send({}, "notify_1"), fresh + 1);
}

// What another program or a mistake may leave under the file names: a pipe nobody writes to, or
// a link in place of the scratch file the next save writes.
TEST(ScheduleFile, APipeInItsPlaceIsSetAsideWithoutWaiting) {
    TempFolder data;
    ASSERT_EQ(::mkfifo(data.path("notifications.json").c_str(), 0644), 0);
    // If the time runs out, SIGALRM ends the process; alarm(0) cancels it once the constructor has
    // returned.
    alarm(20);  // a read that waits for a writer would hang the test
    JsonNotificationService reminders(data.path("notifications.json"), false);
    alarm(0);
    EXPECT_TRUE(reminders.scheduled().empty());
    EXPECT_FALSE(data.setAside("notifications.json").empty());
    // No reminder has been sent yet, so the constructor itself has put a regular file where the
    // pipe was.
    EXPECT_TRUE(std::filesystem::is_regular_file(data.path("notifications.json")));
}

// A save writes notifications.json.tmp and then moves it into place. Opening a link of that name
// for writing would follow it and overwrite victim.txt, so the link has to be removed first.
TEST(ScheduleFile, ALinkPlantedAsTheScratchFileIsReplacedNotWrittenThrough) {
    TempFolder data;
    const std::string victim = data.write("victim.txt", "not yours");
    std::filesystem::create_symlink(victim, data.path("notifications.json.tmp"));
    JsonNotificationService reminders(data.path("notifications.json"), false);
    reminders.registerChannel({"notify_1", "n", "n"});
    ASSERT_EQ(reminders.send({}, "notify_1"), 1);
    EXPECT_EQ(data.read("victim.txt"), "not yours");
    EXPECT_FALSE(std::filesystem::is_symlink(data.path("notifications.json")));
    // No scratch file may be left over, and the schedule itself must be a real file, not the
    // planted link moved into place.
    EXPECT_FALSE(std::filesystem::exists(data.path("notifications.json.tmp")));
    EXPECT_EQ(nlohmann::json::parse(data.read("notifications.json")).size(), 1u);
}

TEST(AnalyticsFile, APipeInItsPlaceNeitherBlocksTheGameNorTakesItsEvents) {
    TempFolder data;
    ASSERT_EQ(::mkfifo(data.path("analytics.jsonl").c_str(), 0644), 0);
    std::vector<std::string> logs;
    auto previous = eng::setLogSink([&](const std::string& l) { logs.push_back(l); });
    // Covers both the constructor and the events, since opening a pipe can wait for the other end
    // when reading and when writing alike.
    alarm(20);
    JsonlAnalyticsSdk sdk(data.path("analytics.jsonl"), std::make_shared<FakeClock>());
    sdk.logEvent("a", "b", 1);
    sdk.logEvent("a", "b", 2);
    alarm(0);
    eng::setLogSink(previous);
    int failures = 0;
    for (auto& l : logs) failures += l.find("events are not kept") != std::string::npos;
    EXPECT_EQ(failures, 1) << "logged once, not at every event";
}

// Storage that takes nothing: /dev/full reports a full disk on every write, and a path under it
// cannot even be created.
TEST(FullDisk, LoggingNeverStopsTheGame) {
    ServicesRun run;
    RunOptions o;
    o.desktopFiles = true;
    // Boots without opening a screen, which leaves room to swap in the two services below before
    // Host starts using them.
    Driver& d = run.boot(o);
    auto analytics = std::make_shared<JsonlAnalyticsSdk>("/dev/full", run.fakes.clock);
    // /dev/full is a device and not a folder, so creating a file beneath it fails, while the
    // analytics path above opens and fails on writing.
    auto reminders =
        std::make_shared<JsonNotificationService>("/dev/full/notifications.json", false);
    GameServices::installAnalytics(analytics);
    GameServices::installNotifications(reminders);
    d.open("Host");
    d.seconds(11);  // the start event
    ControlData::sendGameWins();
    // Two wins in a row move the highest level from 1 to 2 and then to 3, so progress does not
    // depend on the events being stored.
    ControlData::mLevel = 2;
    ControlData::sendGameWins();
    d.frames(10);

    EXPECT_EQ(d.scene(), "Host");
    EXPECT_EQ(ControlData::mLevelMax, 3);
    EXPECT_EQ(reminders->scheduled().size(), 8u) << "the schedule is kept in memory";
    int analyticsLines = 0, reminderLines = 0;
    for (auto& l : d.logs()) {
        // rfind with position 0 matches only at the start of the line, so this counts lines that
        // begin with the text.
        analyticsLines += l.rfind("Analytics: events are not kept", 0) == 0;
        reminderLines += l.rfind("Notifications: the schedule is kept in memory only", 0) == 0;
    }
    // The run has sent three events by now, the start event and two unlocked levels, and eight
    // reminders, yet each service complains a single time.
    EXPECT_EQ(analyticsLines, 1) << "a full disk is logged once, not at every event";
    EXPECT_EQ(reminderLines, 1);
}

}  // namespace
