/*
 * Replaces the scheduled reminders when the manager starts and, after a delay, tells analytics
 * what opened the app. onCreate claims the static instance; onStart asks the service how the run
 * began, then clears the old schedule, registers the channel and sends the reminders as one held
 * change. Without a service nothing is scheduled and the run counts as opened by the icon.
 */
#include "game/services/NotificationsManager.h"

#include "engine/runtime/Engine.h"
#include "game/services/FirebaseAnalyticManager.h"
#include "game/services/GameServices.h"
#include "game/services/NotificationService.h"

NotificationsManager* NotificationsManager::instance = nullptr;

void NotificationsManager::reset() {
    instance = nullptr;
}

NotificationChannel NotificationsManager::channel() {
    NotificationChannel c;
    c.id = CHANNEL_ID;
    c.name = "Default Channel";
    c.description = "Generic notifications";
    c.importance = NotificationChannel::Importance::High;
    c.lockScreenVisibility = NotificationChannel::Visibility::Public;
    return c;
}

LocalNotification NotificationsManager::reminder() {
    LocalNotification n;
    n.title = "Quizzlo";
    n.text = "Hey you, I NEED SOME HELP !";
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.color = {0.94f, 0.54f, 0.02f, 1.0f};
    return n;
}

void NotificationsManager::onCreate() {
    if (instance && instance != this) {
        engine().destroy(&object());
        return;
    }
    instance = this;
    object().root()->setPersistent(true);
}

void NotificationsManager::onStart() {
    // Kept to the end of onStart: the change holder below has only a bare pointer and is destroyed
    // first, so its endChanges still finds the service alive.
    auto service = GameServices::notifications();
    if (service && service->openedByNotification())
        showAnalyticsStartNotify();
    else
        showAnalyticsStartIcon();
    // Thrown away and scheduled anew in one change, so a start writes the schedule once.
    NotificationChanges together(service.get());
    // Must come before the sends: it cancels whatever is scheduled, new reminders included.
    CreatNotifyChannel();
    ShowNotifications();
}

void NotificationsManager::onDestroy() {
    // A copy turned away by onCreate must leave the first manager's pointer alone.
    if (instance == this) instance = nullptr;
}

void NotificationsManager::showAnalyticsStartNotify() {
    // The analytics manager is looked up when the delay ends; if there is none then, nothing is
    // reported.
    callLater(TIME_START_EVENT, [] {
        if (auto* a = FirebaseAnalyticManager::instance) a->AnalyticsStartNotify();
    });
}

void NotificationsManager::showAnalyticsStartIcon() {
    callLater(TIME_START_EVENT, [] {
        if (auto* a = FirebaseAnalyticManager::instance) a->AnalyticsStartIcon();
    });
}

void NotificationsManager::CreatNotifyChannel() {
    auto service = GameServices::notifications();
    if (!service) return;
    service->cancelAllScheduled();
    service->cancelAllDisplayed();
    service->deleteChannel(CHANNEL_ID);
    service->registerChannel(channel());
}

void NotificationsManager::ShowNotifications() {
    auto service = GameServices::notifications();
    if (!service) return;
    auto clock = GameServices::clock();
    LocalNotification n = reminder();
    for (int32_t hours : arrOffsetHours) {
        n.fireTime = clock->now() + std::chrono::hours(hours);
        service->send(n, CHANNEL_ID);
    }
}
