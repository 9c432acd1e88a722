#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/services/NotificationService.h"

// A notification service that keeps its channels and schedule where a test can read them, and
// the order of the calls it got. It outlives a run, as the device's service does.
class FakeNotificationService : public NotificationService {
public:
    struct Scheduled {
        int id;
        std::string channel;
        LocalNotification n;
        DeviceClock::TimePoint fireTime() const { return n.fireTime; }
    };

    bool opened = false;
    std::vector<std::string> calls;
    std::map<std::string, NotificationChannel> channels;
    std::vector<Scheduled> scheduled;

    bool openedByNotification() override { return opened; }
    void cancelAllScheduled() override {
        calls.push_back("cancelAllScheduled");
        scheduled.clear();
    }
    void cancelAllDisplayed() override { calls.push_back("cancelAllDisplayed"); }
    void deleteChannel(const std::string& id) override {
        calls.push_back("deleteChannel " + id);
        channels.erase(id);
    }
    void registerChannel(const NotificationChannel& c) override {
        calls.push_back("registerChannel " + c.id);
        channels[c.id] = c;
    }
    int send(const LocalNotification& n, const std::string& channel) override {
        calls.push_back("send " + channel);
        scheduled.push_back({nextId_, channel, n});
        return nextId_++;
    }

private:
    int nextId_ = 1;
};
