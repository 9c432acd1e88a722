#pragma once
#include <memory>

#include "game/services/GameServices.h"
#include "support/fakes/FakeAdsSdk.h"
#include "support/fakes/FakeAnalyticsSdk.h"
#include "support/fakes/FakeClock.h"
#include "support/fakes/FakeNotificationService.h"

// Every outside service as a fake. install() after the Driver is made (a fresh run drops
// whatever was installed) and before opening a screen with the managers.
struct FakeServices {
    std::shared_ptr<FakeAdsSdk> ads = std::make_shared<FakeAdsSdk>();
    std::shared_ptr<FakeAnalyticsSdk> analytics = std::make_shared<FakeAnalyticsSdk>();
    std::shared_ptr<FakeNotificationService> notifications =
        std::make_shared<FakeNotificationService>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();

    void install() const {
        GameServices::installAds(ads);
        GameServices::installAnalytics(analytics);
        GameServices::installNotifications(notifications);
        GameServices::installClock(clock);
    }
};
