/*
 * Checks the two things a start sets going: eight reminders handed to the notification service,
 * and one analytics event ten game seconds later that tells how the app was opened. The fake
 * service records its calls in order as well as the resulting schedule, so both the sequence and
 * the final state can be compared. Anything the start depends on, such as the clock or the opened
 * flag, is put into the fakes before start().
 */
#include <gtest/gtest.h>

#include "ServicesRun.h"
#include "game/services/NotificationsManager.h"

namespace {

using Event = FakeAnalyticsSdk::Event;

TEST(Reminders, EachStartClearsTheOldOnesAndRegistersTheChannelFirst) {
    ServicesRun run;
    run.start();
    const auto& calls = run.fakes.notifications->calls;
    ASSERT_EQ(calls.size(), 12u);
    // The order matters: a cancel that came after the sends would wipe the new reminders, and the
    // channel has to exist before something is sent to it.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"cancelAllScheduled", "cancelAllDisplayed",
                                        "deleteChannel notify_1", "registerChannel notify_1"}));
    for (size_t i = 4; i < calls.size(); ++i) EXPECT_EQ(calls[i], "send notify_1");

    const NotificationChannel& c = run.fakes.notifications->channels.at("notify_1");
    EXPECT_EQ(c.name, "Default Channel");
    EXPECT_EQ(c.description, "Generic notifications");
    EXPECT_EQ(c.importance, NotificationChannel::Importance::High);
    EXPECT_EQ(c.lockScreenVisibility, NotificationChannel::Visibility::Public);
}

TEST(Reminders, EightAtTheirOffsetsWithTheReminderProperties) {
    ServicesRun run;
    // Read before the start, as the offsets count from the launch.
    const auto start = run.fakes.clock->now();
    run.start();
    const auto& s = run.fakes.notifications->scheduled;
    // In days these are 1, 2, 3, 7, 14, 21, 28 and 56.
    const int hours[] = {24, 48, 72, 168, 336, 504, 672, 1344};
    ASSERT_EQ(s.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].fireTime(), start + std::chrono::hours(hours[i]));
        EXPECT_EQ(s[i].channel, "notify_1");
        EXPECT_EQ(s[i].n.title, "Quizzlo");
        EXPECT_EQ(s[i].n.text, "Hey you, I NEED SOME HELP !");
        EXPECT_EQ(s[i].n.smallIcon, "icon_0");
        EXPECT_EQ(s[i].n.largeIcon, "icon_1");
        EXPECT_EQ(s[i].n.color, (std::array<float, 4>{0.94f, 0.54f, 0.02f, 1.0f}));
    }
}

TEST(Reminders, ASecondStartAnHourLaterLeavesOnlyItsOwnEight) {
    // Service and clock are shared and outlive the first run, as a phone keeps its scheduled
    // reminders when the app is closed.
    auto service = std::make_shared<FakeNotificationService>();
    auto clock = std::make_shared<FakeClock>();
    {
        ServicesRun first;
        first.fakes.notifications = service;
        first.fakes.clock = clock;
        first.start();
    }
    // Moves on by 3600 s, one hour, so a leftover from the first run would show as an earlier
    // time, or as 16 entries where 8 are expected.
    clock->advance(3600);
    const auto secondStart = clock->now();
    ServicesRun second;
    second.fakes.notifications = service;
    second.fakes.clock = clock;
    second.start();
    ASSERT_EQ(service->scheduled.size(), 8u);
    EXPECT_EQ(service->scheduled.front().fireTime(), secondStart + std::chrono::hours(24));
    EXPECT_EQ(service->scheduled.back().fireTime(), secondStart + std::chrono::hours(1344));
}

// One way of opening the app and the event it must log. The name becomes part of the test's name,
// so it may hold only letters, digits and underscores.
struct StartCase {
    const char* name;
    bool fromNotification;
    float timeScale;
    Event event;
};

const StartCase kStartCases[] = {
    {"from_a_reminder", true, 1, {"StartGameNotify", "NOTIFICATIONS", 1}},
    {"from_the_icon", false, 1, {"StartGameIcon", "ICON", 1}},
    {"game_time_runs_slow", false, 0.5f, {"StartGameIcon", "ICON", 1}},
};

class StartEvent : public testing::TestWithParam<StartCase> {};

TEST_P(StartEvent, TenSecondsOfGameTimeAfterTheStartByHowTheAppWasOpened) {
    const StartCase& c = GetParam();
    ServicesRun run;
    run.fakes.notifications->opened = c.fromNotification;
    Driver& d = run.start();
    d.engine().setTimeScale(c.timeScale);
    auto& events = run.fakes.analytics->events;
    // Stops just short of ten game seconds. At scale 1 that is 9.9 s; at scale 0.5 it is 19.9 s of
    // frames, which is 9.95 s of game time. The next 0.2 s then crosses the mark in both cases, to
    // 10.1 and 10.05.
    d.seconds(10 / c.timeScale - 0.1);
    EXPECT_TRUE(events.empty()) << "closing the app now would log neither";
    d.seconds(0.2);
    EXPECT_EQ(events, std::vector<Event>{c.event});
    d.seconds(30);
    EXPECT_EQ(events.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartEvent, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartEvent, WithoutAnAnalyticsManagerNothingIsLoggedAndRemindersStillGo) {
    ServicesRun run;
    RunOptions o;
    o.analyticsManager = false;
    Driver& d = run.start(o);
    // Past the ten-second mark, so the empty list is not just an event still to come.
    d.seconds(11);
    EXPECT_TRUE(run.fakes.analytics->events.empty());
    EXPECT_EQ(run.fakes.notifications->scheduled.size(), 8u);
}

}  // namespace
