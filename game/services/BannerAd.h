#pragma once

// A banner of the standard size anchored at the bottom of the screen. It stays hidden until
// show(), even once loaded.
class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};
