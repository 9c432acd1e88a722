#pragma once
#include <string>

#include "game/services/RewardedVideoEvents.h"

// The SDK's one rewarded-video object, shared by every caller. A load while one is loading or
// loaded is the SDK's business; showing one spends it.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void load(const std::string& adUnit) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // Replaces the listeners; empty functions detach them.
    virtual void setEvents(RewardedVideoEvents events) = 0;
};
