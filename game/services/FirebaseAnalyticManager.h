#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "game/services/DependencyStatus.h"

class AnalyticsSdk;

// Reports a few moments of play to analytics, each as one event with one integer parameter.
// One per run, kept across screens; a copy a later screen brings removes itself. Events go out
// at once, whether or not the dependency check has answered.
class FirebaseAnalyticManager : public eng::Behaviour {
public:
    static FirebaseAnalyticManager* instance;

    // UnavailableOther until the dependency check answers.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    static void reset();

    // "GAMELEVEL" / "LEVEL": the highest level reached.
    void AnalyticsLevel();
    // "StartGameNotify" / "NOTIFICATIONS" = 1: a reminder opened this run.
    void AnalyticsStartNotify();
    // "StartGameIcon" / "ICON" = 1: the app's icon opened this run.
    void AnalyticsStartIcon();
    // "MORE_ADS" / "LEVEL" = 1: the map's more-games button.
    void AnalyticsMoreAds();
    void AnalyticsWatchVideo();
    void AnalyticsGameSurvival();
    void AnalyticsLevelChallenge();
    void AnalyticsLevelEndLess();

    void onCreate() override;
    void onStart() override;
    void onFrame(float dt) override;
    void onDestroy() override;

private:
    void send(const std::string& event, const std::string& parameter, int32_t value);
    void onDependencies(DependencyStatus status);

    std::shared_ptr<AnalyticsSdk> sdk_;
    // The check's answer as it comes back from any thread; -1 until then. Shared with the
    // callback so a late answer never touches a manager that is gone.
    std::shared_ptr<std::atomic<int>> answer_ = std::make_shared<std::atomic<int>>(-1);
};
