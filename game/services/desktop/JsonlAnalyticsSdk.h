#pragma once
#include <memory>
#include <string>

#include "game/services/AnalyticsSdk.h"
#include "game/services/DeviceClock.h"

// Analytics on the desktop: every event is one JSON object on a line of `file`,
// {"event": "GAMELEVEL", "param": "LEVEL", "value": 2, "time": "<ISO 8601>"}. A damaged file
// is set aside and rewritten with the lines that still read; a write that fails (a full disk)
// is logged and the game plays on. An empty file name keeps nothing.
class JsonlAnalyticsSdk : public AnalyticsSdk {
public:
    JsonlAnalyticsSdk(std::string file, std::shared_ptr<DeviceClock> clock);

    void checkAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
    void setCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void logEvent(const std::string& name, const std::string& parameter, int32_t value) override;

    bool collecting() const { return collecting_; }

private:
    void repairFile();
    bool append(const std::string& line, std::string& error);

    std::string file_;
    std::shared_ptr<DeviceClock> clock_;
    bool collecting_ = false;
    // Set while writes fail, so a full disk is logged once and not at every event.
    bool failing_ = false;
};
