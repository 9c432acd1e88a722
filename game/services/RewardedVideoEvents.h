#pragma once
#include <functional>

// What a rewarded video reports. The SDK may call these on any thread, even after the screen
// that asked for the video is gone: they must only set an atomic flag or post to the main loop.
struct RewardedVideoEvents {
    std::function<void()> rewarded;      // watched to the end: the reward is earned
    std::function<void()> closed;        // closed, with or without the reward
    std::function<void()> failedToLoad;  // the requested video did not load
};
