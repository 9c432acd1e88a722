/*
 * Steers a strip object that lives in the engine and not here: load() finds or spawns it, while
 * show() and hide() pass the wish on and do nothing as long as no strip exists.
 */
#include "game/services/desktop/DesktopBannerAd.h"

#include "engine/runtime/Engine.h"
#include "game/services/desktop/AdBannerStrip.h"
#include "game/services/desktop/DesktopAdTiming.h"

AdBannerStrip* DesktopBannerAd::strip(bool make) {
    if (eng::GameObject* o = engine_.find(AdBannerStrip::OBJECT_NAME))
        if (auto* s = o->get<AdBannerStrip>()) return s;
    if (!make) return nullptr;
    eng::GameObject* o = engine_.spawn(AdBannerStrip::PREFAB);
    if (!o) return nullptr;
    o->setPersistent(true);
    return o->get<AdBannerStrip>();
}

void DesktopBannerAd::load() {
    if (auto* s = strip(true)) s->loadIn(DesktopAdTiming::BANNER_LOAD_SECONDS);
}

void DesktopBannerAd::show() {
    if (auto* s = strip(false)) s->setWanted(true);
}

void DesktopBannerAd::hide() {
    if (auto* s = strip(false)) s->setWanted(false);
}
