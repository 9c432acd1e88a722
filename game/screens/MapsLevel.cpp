/*
 * Fills the page containers with numbered level buttons when the screen starts, sets the audio
 * icons, scrolls to the page of the highest level and hides the banner. Progress comes from
 * ControlData and the audio state from ControlAudio, so the map keeps no copy of either apart from
 * inPage. The button handlers play the click where an audio instance exists, then act and redraw
 * what changed. The validator run at load time is what lets the code use the icons, the pages and
 * the button template without null checks.
 */
#include "game/screens/MapsLevel.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/GameSettings.h"
#include "game/screens/MapsLevelBtn.h"
#include "game/services/FirebaseAnalyticManager.h"
#include "game/services/OptionalManagers.h"

int32_t MapsLevel::inPage = 0;

namespace {
constexpr float kSlotSpacing = 108;
constexpr int32_t kColumns = 7;

// Looks only at the components of the prefab's root object, because buildButtons() asks the
// spawned root itself for its MapsLevelBtn. One on a child would not be found there. A missing
// list, an entry that is no object or one without a type counts as no match.
bool carriesLevelButton(const eng::Prefab& p) {
    if (!p.root->contains("components") || !(*p.root)["components"].is_array()) return false;
    for (auto& c : (*p.root)["components"])
        if (c.is_object() && c.contains("type") && c["type"] == "MapsLevelBtn") return true;
    return false;
}
}  // namespace

void MapsLevel::describe(eng::ClassBuilder<MapsLevel>& c) {
    c.field("arrListPage", &MapsLevel::arrListPage, NUM_PAGE)
        .field("mBtnButton", &MapsLevel::mBtnButton)
        .field("imgMusic", &MapsLevel::imgMusic)
        .field("imgSound", &MapsLevel::imgSound)
        .field("mGameobjectAds", &MapsLevel::mGameobjectAds)
        .field("mScrollPages", &MapsLevel::mScrollPages)
        .handler("btnMusic", &MapsLevel::btnMusic)
        .handler("btnSound", &MapsLevel::btnSound)
        .handler("btnAds", &MapsLevel::btnAds)
        .handler("closeAds", &MapsLevel::closeAds)
        .handler("prevPage", &MapsLevel::prevPage)
        .handler("nextPage", &MapsLevel::nextPage)
        .validate([](MapsLevel& m, eng::LoadContext& ctx) {
            // Each failed check is reported under its own field and the checks go on, so one load
            // can list several problems.
            auto need = [&](bool ok, const char* field, const char* what) {
                if (ok) return;
                eng::LoadContext::At at(ctx, field);
                ctx.error(what);
            };
            // Both the count and the entries matter: buildButtons() indexes pages 0 to 2 directly
            // and spawns into each of them.
            need(m.arrListPage.size() == size_t(NUM_PAGE) &&
                     std::find(m.arrListPage.begin(), m.arrListPage.end(), nullptr) ==
                         m.arrListPage.end(),
                 "arrListPage", "the map needs exactly three page containers");
            need(m.mBtnButton && carriesLevelButton(*m.mBtnButton), "mBtnButton",
                 "the level-button template must carry a MapsLevelBtn");
            need(m.imgMusic, "imgMusic", "the map needs its music icon");
            need(m.imgSound, "imgSound", "the map needs its sound icon");
            need(m.mGameobjectAds, "mGameobjectAds", "the map needs its promotion panel");
        })
        .usesSprite("ui/btnMusic")
        .usesSprite("ui/btnMusicOff")
        .usesSprite("ui/btnSound")
        .usesSprite("ui/btnSoundOff");
}

void MapsLevel::reset() {
    inPage = 0;
}

// The grid is centred on the page's origin, seven columns by three rows. Slot 0 lies at (-324,
// 108), slot 10 at column 3 of row 1, which is (0, 0), and slot 20 at (324, -108).
eng::Vec3 MapsLevel::slotPosition(int32_t slot) {
    return {float(slot % kColumns) * kSlotSpacing - 3 * kSlotSpacing,
            kSlotSpacing - float(slot / kColumns) * kSlotSpacing, 0};
}

void MapsLevel::onStart() {
    buildButtons();
    mLoadAudio();
    inPage = ControlData::mLevelMax / NUM_LEVEL_IN_PAGE;
    // inPage is one page late for the last level of a page (21 / 21 = 1, yet level 21 is on
    // page 0), so the view opens on the page that really holds the highest level.
    int32_t reached = std::clamp(ControlData::mLevelMax, 1, ControlGames::LEVEL_MAX);
    if (mScrollPages) {
        // Counting from zero puts the page edge in the right place: level 21 gives 20 / 21 = 0 and
        // level 22 gives 21 / 21 = 1. The clamp above keeps a stored value beyond the last level
        // from asking for a page without buttons.
        mScrollPages->startPage = (reached - 1) / NUM_LEVEL_IN_PAGE;
        mScrollPages->setPage(mScrollPages->startPage, false);
    }
    OptionalManagers::hideBanner();
}

void MapsLevel::buildButtons() {
    eng::Engine& e = engine();
    for (int32_t p = 0; p < NUM_PAGE; ++p) {
        for (int32_t i = 0; i < NUM_LEVEL_IN_PAGE; ++i) {
            // Levels count from 1 across all pages, so slot 0 of page 1 is 21 * 1 + 0 + 1 = 22.
            int32_t level = NUM_LEVEL_IN_PAGE * p + i + 1;
            // Ends only the current page; a later page then stops at its first slot and stays
            // empty.
            if (level > ControlGames::LEVEL_MAX) break;
            eng::GameObject* copy = e.spawn(mBtnButton->path, arrListPage[size_t(p)]);
            if (!copy) continue;
            copy->setName("MapsLevelBtn" + std::to_string(level));
            copy->setPosition(slotPosition(i));
            // The number has to be set before the button's onStart(), which reads it for the label
            // and the stored status.
            if (auto* btn = copy->get<MapsLevelBtn>()) btn->setIDButton(level);
        }
    }
}

// Any value other than 1 shows the off icon. The handlers call this after switching, so the icons
// follow ControlAudio's state, even when there is no instance and nothing was switched.
void MapsLevel::mLoadAudio() {
    imgMusic->setSprite(ControlAudio::inMusic == 1 ? "ui/btnMusic" : "ui/btnMusicOff");
    imgSound->setSprite(ControlAudio::inSound == 1 ? "ui/btnSound" : "ui/btnSoundOff");
}

void MapsLevel::btnMusic() {
    if (auto* a = ControlAudio::_instance) {
        a->mSoundButton();
        a->btnMusic();
    }
    mLoadAudio();
}

void MapsLevel::btnSound() {
    if (auto* a = ControlAudio::_instance) {
        a->mSoundButton();
        a->btnSound();
    }
    mLoadAudio();
}

void MapsLevel::btnAds() {
    if (auto* a = ControlAudio::_instance) a->mSoundButton();
    if (auto* analytics = FirebaseAnalyticManager::instance) analytics->AnalyticsMoreAds();
    // Without a configured address the press only clicks and is reported to analytics.
    if (auto url = GameSettings::text(engine(), GameSettings::PROMOTED_GAME_URL))
        engine().platform().openUrl(*url);
}

void MapsLevel::closeAds() {
    if (auto* a = ControlAudio::_instance) a->mSoundButton();
    mGameobjectAds->setActive(false);
}

void MapsLevel::prevPage() {
    stepPage(-1);
}

void MapsLevel::nextPage() {
    stepPage(1);
}

// The step counts from targetPage(), the same value MapsPageArrow tests, so an arrow's look and
// the effect of pressing it agree. With three pages and target 2, a step of 1 gives 3 and nothing
// happens.
void MapsLevel::stepPage(int step) {
    if (!mScrollPages) return;
    int to = mScrollPages->targetPage() + step;
    // At either end the arrow looks disabled and stays silent.
    if (to < 0 || to >= mScrollPages->pageCount) return;
    if (auto* a = ControlAudio::_instance) a->mSoundButton();
    mScrollPages->showPage(to);
}
