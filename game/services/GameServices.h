#pragma once
#include <memory>
#include <string>

namespace eng {
class Engine;
}
class AdsSdk;
class AnalyticsSdk;
class NotificationService;
class DeviceClock;

// The outside services the managers talk to, for one run. Tests install fakes; a seam nobody
// installed is filled with its desktop stand-in the first time a manager asks for it. Managers
// keep the pointers they got, so a service outlives the run's reset as long as they need it.
class GameServices {
public:
    static void attach(eng::Engine* engine);
    // Drops every service and the settings file override.
    static void reset();

    static void installAds(std::shared_ptr<AdsSdk> ads);
    static void installAnalytics(std::shared_ptr<AnalyticsSdk> analytics);
    static void installNotifications(std::shared_ptr<NotificationService> notifications);
    static void installClock(std::shared_ptr<DeviceClock> clock);
    // Reads the settings from `file` instead of the assets' settings.json.
    static void useSettingsFile(std::string file);

    // nullptr only when no engine is attached and nothing was installed.
    static std::shared_ptr<AdsSdk> ads();
    static std::shared_ptr<AnalyticsSdk> analytics();
    static std::shared_ptr<NotificationService> notifications();
    static std::shared_ptr<DeviceClock> clock();
    static std::string settingsFile();

private:
    // The data folder's file of that name, or "" when the run keeps nothing on disk.
    static std::string dataFile(const char* name);
};
