/*
 * Shows or hides the banner content from two conditions, being wanted and having passed its load
 * time, which refresh re-evaluates on every frame.
 */
#include "game/services/desktop/AdBannerStrip.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Platform.h"
#include "game/core/GameSettings.h"

void AdBannerStrip::describe(eng::ClassBuilder<AdBannerStrip>& c) {
    c.field("mContent", &AdBannerStrip::mContent)
        .handler("btnBannerAd", &AdBannerStrip::btnBannerAd)
        .usesPrefab(PREFAB)
        .validate([](AdBannerStrip& s, eng::LoadContext& ctx) {
            if (s.mContent) return;
            eng::LoadContext::At at(ctx, "mContent");
            ctx.error("needs the strip's content object");
        });
}

void AdBannerStrip::loadIn(double seconds) {
    // The earlier time wins: loadIn(3) at second 5 gives 8, and repeating it at second 6 keeps 8
    // rather than 9. The initial infinity means not loading yet.
    readyAt_ = std::min(readyAt_, engine().time().unscaledNow + seconds);
}

void AdBannerStrip::setWanted(bool wanted) {
    wanted_ = wanted;
    refresh();
}

void AdBannerStrip::refresh() {
    bool show = wanted_ && engine().time().unscaledNow >= readyAt_;
    if (mContent && mContent->activeSelf() != show) mContent->setActive(show);
}

void AdBannerStrip::btnBannerAd() {
    if (auto url = GameSettings::text(engine(), GameSettings::PROMOTED_GAME_URL))
        engine().platform().openUrl(*url);
}
