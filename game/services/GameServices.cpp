/*
 * Holds the run's outside services in one static record and hands them out as shared pointers. An
 * installed service is returned as it is; otherwise the first request builds a desktop one and
 * stores it, so later callers share the same object. Apart from the clock, those desktop services
 * need an attached engine, so attach comes before the first request.
 */
#include "game/services/GameServices.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Platform.h"
#include "game/core/GameSettings.h"
#include "game/services/SystemClock.h"
#include "game/services/desktop/DesktopAdsSdk.h"
#include "game/services/desktop/FrameClock.h"
#include "game/services/desktop/JsonNotificationService.h"
#include "game/services/desktop/JsonlAnalyticsSdk.h"

namespace {
struct Installed {
    eng::Engine* engine = nullptr;
    std::shared_ptr<AdsSdk> ads;
    std::shared_ptr<AnalyticsSdk> analytics;
    std::shared_ptr<NotificationService> notifications;
    std::shared_ptr<DeviceClock> clock;
    std::string settingsFile;
};
// The record is built on first use, so it does not depend on the initialisation order of statics
// in other source files.
Installed& installed() {
    static Installed i;
    return i;
}
}  // namespace

void GameServices::attach(eng::Engine* engine) {
    installed().engine = engine;
}

// This forgets the engine as well, so attach has to be called again before desktop services can be
// built.
void GameServices::reset() {
    installed() = Installed{};
}

void GameServices::installAds(std::shared_ptr<AdsSdk> ads) {
    installed().ads = std::move(ads);
}

void GameServices::installAnalytics(std::shared_ptr<AnalyticsSdk> analytics) {
    installed().analytics = std::move(analytics);
}

void GameServices::installNotifications(std::shared_ptr<NotificationService> notifications) {
    installed().notifications = std::move(notifications);
}

void GameServices::installClock(std::shared_ptr<DeviceClock> clock) {
    installed().clock = std::move(clock);
}

void GameServices::useSettingsFile(std::string file) {
    installed().settingsFile = std::move(file);
}

std::string GameServices::dataFile(const char* name) {
    eng::Engine* e = installed().engine;
    if (!e || e->config().dataDir.empty()) return "";
    return e->config().dataDir + "/" + name;
}

std::shared_ptr<AdsSdk> GameServices::ads() {
    Installed& i = installed();
    if (!i.ads && i.engine) i.ads = std::make_shared<DesktopAdsSdk>(*i.engine);
    return i.ads;
}

std::shared_ptr<AnalyticsSdk> GameServices::analytics() {
    Installed& i = installed();
    // The desktop service is handed the clock in force at this moment, and asking for it may
    // create that clock. A test that wants its own clock installs it before analytics is first
    // requested.
    if (!i.analytics && i.engine)
        i.analytics = std::make_shared<JsonlAnalyticsSdk>(dataFile("analytics.jsonl"), clock());
    return i.analytics;
}

std::shared_ptr<NotificationService> GameServices::notifications() {
    Installed& i = installed();
    if (!i.notifications && i.engine)
        i.notifications = std::make_shared<JsonNotificationService>(
            dataFile("notifications.json"), i.engine->config().openedFromNotification);
    return i.notifications;
}

std::shared_ptr<DeviceClock> GameServices::clock() {
    Installed& i = installed();
    // Works without an engine too, falling back to the system clock. The choice is kept: attaching
    // a headless engine afterwards does not replace it with a FrameClock.
    if (!i.clock) {
        // A backend that draws only on demand runs headless, its frames not tied to the wall.
        if (i.engine && !i.engine->platform().drawsEveryFrame())
            i.clock = std::make_shared<FrameClock>(*i.engine);
        else
            i.clock = std::make_shared<SystemClock>();
    }
    return i.clock;
}

std::string GameServices::settingsFile() {
    Installed& i = installed();
    // The override wins even when no engine is attached; the assets path needs one.
    if (!i.settingsFile.empty()) return i.settingsFile;
    if (!i.engine) return "";
    return i.engine->resources().assetsDir() + "/" + GameSettings::FILE_NAME;
}
