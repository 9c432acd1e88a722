#pragma once

// How the desktop stand-in for the ad network behaves, in real seconds.
struct DesktopAdTiming {
    static constexpr double LOAD_SECONDS = 1.5;
    static constexpr double BANNER_LOAD_SECONDS = 1.0;
    static constexpr float VIDEO_SECONDS = 12;
};
