#pragma once
#include <array>
#include <cstdint>

#include "engine/core/ClassRegistry.h"
#include "game/services/LocalNotification.h"
#include "game/services/NotificationChannel.h"

// Brings lapsed players back: at every start of the app it throws away the reminders it had
// scheduled and schedules eight fresh ones, from one day to eight weeks ahead, and 10 s later
// reports how the app was opened. One per run; a copy a later screen brings removes itself.
class NotificationsManager : public eng::Behaviour {
public:
    static NotificationsManager* instance;

    static constexpr const char* CHANNEL_ID = "notify_1";
    static constexpr float TIME_START_EVENT = 10;
    // Hours after scheduling: three daily, three weekly, then four and eight weeks.
    static constexpr std::array<int32_t, 8> arrOffsetHours = {24, 48, 72, 168, 336, 504, 672, 1344};

    static void reset();
    static NotificationChannel channel();
    // The reminder, without its fire time.
    static LocalNotification reminder();

    static void CreatNotifyChannel();
    static void ShowNotifications();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void showAnalyticsStartNotify();
    void showAnalyticsStartIcon();
};
