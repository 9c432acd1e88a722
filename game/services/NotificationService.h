#pragma once
#include <string>

#include "game/services/LocalNotification.h"
#include "game/services/NotificationChannel.h"

// What the game needs of the device's notification service.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Whether one of the app's notifications opened this run of the app.
    virtual bool openedByNotification() = 0;
    virtual void cancelAllScheduled() = 0;
    virtual void cancelAllDisplayed() = 0;
    virtual void deleteChannel(const std::string& channelId) = 0;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Schedules n on the channel for n.fireTime; returns the id the service gave it.
    virtual int send(const LocalNotification& n, const std::string& channelId) = 0;
};
