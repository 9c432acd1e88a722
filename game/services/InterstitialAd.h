#pragma once

// One full-screen ad. Once shown it is spent: it no longer reports itself loaded, and a new one
// has to be created for the next.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};
