/*
 * Sends game events to the analytics service through one surviving manager. The first instance to
 * be created claims the static pointer, hooks the new-level callback and fetches the service. Its
 * dependency check may answer on another thread, so the answer is parked in an atomic and picked
 * up by the next frame, which then switches collection on or logs the failure. Event methods all
 * pass through send, which drops the event when there is no service.
 */
#include "game/services/FirebaseAnalyticManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlData.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/GameServices.h"

FirebaseAnalyticManager* FirebaseAnalyticManager::instance = nullptr;

void FirebaseAnalyticManager::reset() {
    instance = nullptr;
}

void FirebaseAnalyticManager::onCreate() {
    // A copy leaves before it touches the callback or sdk_, so its sdk_ stays null and the first
    // manager's setup is undisturbed.
    if (instance && instance != this) {
        engine().destroy(&object());
        return;
    }
    instance = this;
    // The lambda captures nothing and looks the instance up when called, because the static
    // callback can outlast this manager.
    ControlData::onNewLevelReached = [] {
        if (instance) instance->AnalyticsLevel();
    };
    object().root()->setPersistent(true);
    sdk_ = GameServices::analytics();
}

void FirebaseAnalyticManager::onStart() {
    if (!sdk_) return;
    sdk_->checkAndFixDependencies(
        [answer = answer_](DependencyStatus s) { answer->store(int(s)); });
}

void FirebaseAnalyticManager::onFrame(float) {
    // Taking the value and putting -1 back in one step means an answer is handled once. Available
    // is 0, hence the test for >= 0.
    int answered = answer_->exchange(-1);
    if (answered >= 0) onDependencies(DependencyStatus(answered));
}

void FirebaseAnalyticManager::onDestroy() {
    // A copy being destroyed must not clear the pointer to the manager that stays.
    if (instance == this) instance = nullptr;
}

void FirebaseAnalyticManager::onDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        eng::log("Enabling data collection.");
        sdk_->setCollectionEnabled(true);
        eng::log("Set user properties.");
    } else {
        eng::log(std::string("Could not resolve all Firebase dependencies: ") +
                 dependencyStatusName(status));
    }
}

void FirebaseAnalyticManager::send(const std::string& event, const std::string& parameter,
                                   int32_t value) {
    if (sdk_) sdk_->logEvent(event, parameter, value);
}

void FirebaseAnalyticManager::AnalyticsLevel() {
    send("GAMELEVEL", "LEVEL", ControlData::mLevelMax);
}

void FirebaseAnalyticManager::AnalyticsStartNotify() {
    send("StartGameNotify", "NOTIFICATIONS", 1);
}

void FirebaseAnalyticManager::AnalyticsStartIcon() {
    send("StartGameIcon", "ICON", 1);
}

void FirebaseAnalyticManager::AnalyticsMoreAds() {
    send("MORE_ADS", "LEVEL", 1);
}

void FirebaseAnalyticManager::AnalyticsWatchVideo() {
    send("WATCHVIDEOCONTINUE", "VIDEO", 1);
}

void FirebaseAnalyticManager::AnalyticsGameSurvival() {
    send("GAMESURVIVAL", "LEVEL", 1);
}

void FirebaseAnalyticManager::AnalyticsLevelChallenge() {
    send("GAMECHALLENGE", "LEVEL", engine().prefs().getInt("levelUnlock", 1));
}

void FirebaseAnalyticManager::AnalyticsLevelEndLess() {
    send("GAMEENDLESS", "LEVEL", engine().prefs().getInt("levelUnlockChallenge", 1));
}
