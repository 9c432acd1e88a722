#pragma once
#include <memory>
#include <string>

#include "support/Driver.h"
#include "support/TempFolder.h"
#include "support/fakes/FakeServices.h"

// What a ServicesRun starts with.
struct RunOptions {
    std::string os = "android";
    int delay = 60;
    bool analyticsManager = true;
    std::string dataDir;
    bool fromNotification = false;
    // The desktop stand-ins instead of fakes: ads as overlays, files in the data folder.
    bool desktopAds = false;
    bool desktopFiles = false;
};

// A run of the game with the three managers on a screen of their own ("Host"), an empty
// screen to move to ("Elsewhere"), the ad settings of the test and every outside service
// faked. Call start() after changing what the run should have.
struct ServicesRun {
    TempFolder files;
    FakeServices fakes;
    std::unique_ptr<Driver> driver;

    static std::string settingsJson(int delay) {
        return R"({"admobAppId": "ca-app-pub-1111111111111111~2222222222",
                   "admobBannerUnitAndroid": "ca-app-pub-1111111111111111/0000000001",
                   "admobInterstitialUnitAndroid": "ca-app-pub-1111111111111111/0000000002",
                   "admobInterstitialUnitIos": "ca-app-pub-1111111111111111/0000000003",
                   "admobRewardedUnitAndroid": "ca-app-pub-1111111111111111/0000000004",
                   "admobRewardedUnitIos": "ca-app-pub-1111111111111111/0000000005",
                   "adsDelaySeconds": )" +
               std::to_string(delay) + "}";
    }

    // Boots the run with fakes installed, without opening a screen yet.
    Driver& boot(const RunOptions& o = {}) {
        std::string analytics =
            o.analyticsManager
                ? R"({"name": "FirebaseAnalyticManager", "components": [{"type": "FirebaseAnalyticManager"}]},)"
                : "";
        files.write(
            "Host.json",
            R"({"objects": [
            {"name": "AdsManager", "components": [{"type": "AdsManager", "os": ")" +
                o.os + R"("}]},)" + analytics +
                R"({"name": "NotificationsManager", "components": [{"type": "NotificationsManager"}]}
            ]})");
        files.write("Elsewhere.json", R"({"objects": []})");
        if (!hasSettings_) files.write("settings.json", settingsJson(o.delay));
        DriverOptions d;
        d.sceneDirs = {files.dir()};
        d.loadSounds = false;
        d.dataDir = o.dataDir;
        d.fromNotification = o.fromNotification;
        driver = std::make_unique<Driver>(d);
        // These replace the driver's own fakes; an empty seam gets the desktop stand-in.
        GameServices::installClock(fakes.clock);
        GameServices::installAds(o.desktopAds ? nullptr : fakes.ads);
        GameServices::installAnalytics(o.desktopFiles ? nullptr : fakes.analytics);
        GameServices::installNotifications(o.desktopFiles ? nullptr : fakes.notifications);
        GameServices::useSettingsFile(files.path("settings.json"));
        return *driver;
    }
    Driver& start(const RunOptions& o = {}) {
        boot(o);
        driver->open("Host");
        return *driver;
    }
    // Uses this text as the settings file instead of good settings.
    void settingsText(const std::string& text) {
        files.write("settings.json", text);
        hasSettings_ = true;
    }

    // Runs without any settings file.
    void noSettings() { hasSettings_ = true; }

private:
    bool hasSettings_ = false;
};
