#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/services/DependencyStatus.h"

// What the game needs of an analytics service: a dependency check, the collection switch and
// events with one integer parameter. No user properties, no user identifier.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    // Checks (and where it can, fixes) what the service needs; answers once, on any thread.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> answer) = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameter, int32_t value) = 0;
};
