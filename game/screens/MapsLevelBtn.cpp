/*
 * Dresses a map button for its level and opens that level when pressed. The number has to be given
 * through setIDButton before the button starts, because the label and sprites are set once from it
 * and the stored status. The press ignores that status and compares the number with the highest
 * level reached.
 */
#include "game/screens/MapsLevelBtn.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"

namespace {
constexpr const char* kWonBack = "ui/ui_level1";
constexpr const char* kOpenBack = "ui/ui_level2";
constexpr const char* kWonIcon = "ui/ui_ic_pass";
constexpr const char* kOpenIcon = "ui/ui_ic_play";
constexpr const char* kSkippedIcon = "ui/ui_ic_skip";
constexpr const char* kLockIcon = "ui/ui_ic_lock";
}  // namespace

void MapsLevelBtn::describe(eng::ClassBuilder<MapsLevelBtn>& c) {
    c.field("mText", &MapsLevelBtn::mText)
        .field("mIcValues", &MapsLevelBtn::mIcValues)
        .handler("btnButton", &MapsLevelBtn::btnButton)
        .validate([](MapsLevelBtn& b, eng::LoadContext& ctx) {
            // Both parts are reported at load, each under its own field name, so one pass can show
            // both faults.
            if (!b.mText) {
                eng::LoadContext::At at(ctx, "mText");
                ctx.error("the level button needs its number label");
            }
            if (!b.mIcValues) {
                eng::LoadContext::At at(ctx, "mIcValues");
                ctx.error("the level button needs its status icon");
            }
        });
    // These sprites are picked by name at run time and no field refers to them, so they are
    // declared here.
    for (const char* s : {kWonBack, kOpenBack, kWonIcon, kOpenIcon, kSkippedIcon, kLockIcon})
        c.usesSprite(s);
}

void MapsLevelBtn::onStart() {
    // Single digits get a leading zero: 7 shows as "07", 12 stays "12".
    std::string number = std::to_string(inButton);
    if (inButton <= 9) number = "0" + number;
    if (mText) mText->setText(number);

    int32_t status = ControlData::getLevelStatus(inButton);
    auto* back = object().get<eng::Image>();
    // A win is tested first, so the wider test for anything above LEVEL_LOCK sees only reached
    // levels not yet won.
    if (status == ControlGames::LEVEL_WIN) {
        if (back) back->setSprite(kWonBack);
        if (mIcValues) mIcValues->setSprite(kWonIcon);
    } else if (status > ControlGames::LEVEL_LOCK) {
        // A skipped level gets its own mark, so a player can find the levels still to solve.
        bool skipped =
            status == ControlGames::LEVEL_SKIP || status == ControlGames::LEVEL_SKIP_AND_HINT;
        if (back) back->setSprite(kOpenBack);
        if (mIcValues) mIcValues->setSprite(skipped ? kSkippedIcon : kOpenIcon);
    } else if (mIcValues) {
        // A locked level changes only its icon; the background keeps the sprite it already has.
        mIcValues->setSprite(kLockIcon);
    }
}

void MapsLevelBtn::btnButton() {
    // The click sounds before the reach test, so a locked button is heard too. With mLevelMax at
    // 12, button 12 opens and button 13 does nothing more.
    if (auto* a = ControlAudio::_instance) a->mSoundButton();
    // Reach is the highest level, not this button's stored state.
    if (ControlData::mLevelMax < inButton) return;
    // sendLevel takes no argument, so the chosen level must be stored first.
    ControlData::mLevel = inButton;
    ControlData::sendLevel();
}
