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

    // Changes made between the two reach the device as one: a schedule kept in a file is
    // written once, at the end. They nest.
    virtual void beginChanges() {}
    virtual void endChanges() {}
};

// Holds the service's changes together for as long as it lives.
class NotificationChanges {
public:
    explicit NotificationChanges(NotificationService* service) : service_(service) {
        if (service_) service_->beginChanges();
    }
    ~NotificationChanges() {
        if (service_) service_->endChanges();
    }
    NotificationChanges(const NotificationChanges&) = delete;
    NotificationChanges& operator=(const NotificationChanges&) = delete;

private:
    NotificationService* service_;
};
