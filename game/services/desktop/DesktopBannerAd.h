#pragma once
#include "game/services/BannerAd.h"

namespace eng {
class Engine;
}
class AdBannerStrip;

// The desktop banner: the "Prefabs/AdBanner" strip along the bottom of the screen, made on the
// first load and kept across screens.
class DesktopBannerAd : public BannerAd {
public:
    explicit DesktopBannerAd(eng::Engine& engine) : engine_(engine) {}

    void load() override;
    void show() override;
    void hide() override;

private:
    // The strip is looked up by name at each call, so a strip that is gone is simply made anew.
    AdBannerStrip* strip(bool make);

    eng::Engine& engine_;
};
