#pragma once
#include <limits>

#include "engine/core/ClassRegistry.h"

// The desktop banner strip along the bottom of the screen. It shows its content only once it
// has loaded and while it is wanted.
class AdBannerStrip : public eng::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "AdBanner";
    static constexpr const char* PREFAB = "Prefabs/AdBanner";

    eng::Ref<eng::GameObject> mContent;

    static void describe(eng::ClassBuilder<AdBannerStrip>& c);

    // Loaded `seconds` of real time from now; a strip already loading or loaded stays so.
    void loadIn(double seconds);
    void setWanted(bool wanted);
    bool shown() const { return mContent && mContent->activeSelf(); }

    // The banner's own button: the advertised game's store page.
    void btnBannerAd();

    void onStart() override { refresh(); }
    void onFrame(float) override { refresh(); }

private:
    void refresh();

    double readyAt_ = std::numeric_limits<double>::infinity();
    bool wanted_ = false;
};
