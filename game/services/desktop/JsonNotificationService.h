#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/services/NotificationService.h"

// Local notifications on the desktop, which has nobody to show them: the schedule is kept in
// `file` as a JSON list of {"id", "channel", "title", "text", "small_icon", "large_icon",
// "color": [r, g, b, a], "fire_at": "<ISO 8601 local time>"}, rewritten on every change (once
// for the changes held together between beginChanges and endChanges). A
// damaged file is set aside; a file that cannot be written is logged and the run goes on with
// the schedule in memory. An empty file name keeps nothing on disk.
class JsonNotificationService : public NotificationService {
public:
    JsonNotificationService(std::string file, bool openedByNotification);
    ~JsonNotificationService() override;

    bool openedByNotification() override { return opened_; }
    void cancelAllScheduled() override;
    void cancelAllDisplayed() override {}
    void deleteChannel(const std::string& channelId) override { channels_.erase(channelId); }
    void registerChannel(const NotificationChannel& channel) override;
    int send(const LocalNotification& n, const std::string& channelId) override;
    void beginChanges() override { ++holding_; }
    void endChanges() override;

    // The schedule, one entry per notification, as the file holds it.
    const std::vector<nlohmann::ordered_json>& scheduled() const { return scheduled_; }

private:
    void load();
    void save();
    int freshId();

    std::string file_;
    bool opened_;
    std::map<std::string, NotificationChannel> channels_;
    std::vector<nlohmann::ordered_json> scheduled_;
    int64_t nextId_ = 1;
    bool failing_ = false;
    int holding_ = 0;
    bool unsaved_ = false;
};
