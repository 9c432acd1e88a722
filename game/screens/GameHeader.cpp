/*
 * Runs the controls laid over a level: toasts, hint and skip counters, audio icons, the support
 * panel and the win panel. Button handlers change the shared state in ControlData, ControlAudio
 * and ControlGames and redraw what depends on it, while onFrame polls for what happens elsewhere:
 * a win or loss, counter changes and an earned video reward. buttonHint and buttonSkip slow the
 * clock, pause a game in play and leave their choice in isHints, which later decides what a video
 * pays out; PanelCancel restores the clock and the status.
 */
#include "game/screens/GameHeader.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/levels/controllers/SceneController.h"
#include "game/screens/HintTexts.h"
#include "game/services/OptionalManagers.h"

namespace {

// Without a ControlAudio instance the buttons still work, only silently.
void playButtonSound() {
    if (ControlAudio* a = ControlAudio::_instance) a->mSoundButton();
}

}  // namespace

namespace {
// A level screen is played through its one scene controller: with none nothing answers a
// touch, with two every touch is answered twice.
void needsOneSceneController(GameHeader& header, const std::vector<eng::GameObject*>& all,
                             eng::LoadContext& ctx) {
    const eng::GameObject* first = nullptr;
    for (const eng::GameObject* o : all) {
        for (auto& comp : o->components()) {
            // The cast also matches classes derived from SceneController. Components are counted,
            // not objects, so two controllers on one object are reported as well.
            if (!dynamic_cast<const SceneController*>(comp.get())) continue;
            if (!first) {
                first = o;
                continue;
            }
            eng::LoadContext::At at(ctx, o->name(), "type");
            ctx.error("a second scene controller (the first is on '" + first->name() +
                      "'): a level screen has one");
            return;
        }
    }
    if (first) return;
    // With no controller there is no object to blame, so the error is placed on the header.
    eng::LoadContext::At at(ctx, header.object().name(), "");
    ctx.error("the level screen has no scene controller: nothing would answer a touch");
}
}  // namespace

void GameHeader::describe(eng::ClassBuilder<GameHeader>& c) {
    // The methods below use these references without a null check, so each of them has to be
    // required.
    c.field("mTextLevel", &GameHeader::mTextLevel)
        .required()
        .field("mIcMusic", &GameHeader::mIcMusic)
        .required()
        .field("mIcSound", &GameHeader::mIcSound)
        .required()
        .field("mHintText", &GameHeader::mHintText)
        .required()
        .field("mBtnHint", &GameHeader::mBtnHint)
        .required()
        .field("mTextToast", &GameHeader::mTextToast)
        .required()
        .field("mPanelSupport", &GameHeader::mPanelSupport)
        .required()
        .field("mPanelWin", &GameHeader::mPanelWin)
        .required()
        .field("mPanelDelay", &GameHeader::mPanelDelay)
        .required()
        .field("textHint", &GameHeader::textHint)
        .required()
        .field("textSkip", &GameHeader::textSkip)
        .required()
        .field("mBtnHintAdd", &GameHeader::mBtnHintAdd)
        .required()
        .field("mBtnSkipAdd", &GameHeader::mBtnSkipAdd)
        .required()
        .field("mPanelHint", &GameHeader::mPanelHint)
        .required()
        .field("mPanelSkip", &GameHeader::mPanelSkip)
        .required()
        .field("mPanelHintShop", &GameHeader::mPanelHintShop)
        .required()
        .field("mPanelSkipShop", &GameHeader::mPanelSkipShop)
        .required()
        .field("mPanelIcHint", &GameHeader::mPanelIcHint)
        .required()
        .handler("buttonReplay", &GameHeader::buttonReplay)
        .handler("buttonMenu", &GameHeader::buttonMenu)
        .handler("buttonMusic", &GameHeader::buttonMusic)
        .handler("buttonSound", &GameHeader::buttonSound)
        .handler("PanelCancel", &GameHeader::PanelCancel)
        .handler("buttonHint", &GameHeader::buttonHint)
        .handler("buttonSkip", &GameHeader::buttonSkip)
        .handler("PanelHintBtn", &GameHeader::PanelHintBtn)
        .handler("PanelSkipBtn", &GameHeader::PanelSkipBtn)
        .handler("btnVewAds", &GameHeader::btnVewAds)
        .usesSprite("ui/btnMusic")
        .usesSprite("ui/btnMusicOff")
        .usesSprite("ui/btnSound")
        .usesSprite("ui/btnSoundOff")
        .usesScene("MapsLevel")
        .screenNeeds(needsOneSceneController);
}

void GameHeader::onStart() {
    timeTextToast = 0;
    mTextLevel->setText("LV: " + std::to_string(ControlData::mLevel));
    loadImageAudio();
    loadTextHint();
    loadTextSkip();
    // The level starts at full speed, whatever scale was in force before it opened.
    engine().setTimeScale(1);
    mLoadHint();
    if (ControlData::mLevelMax > 1) OptionalManagers::showBanner();
}

void GameHeader::onFrame(float dt) {
    if (timeTextToast > 0) {
        timeTextToast -= dt;
        if (timeTextToast <= 0) hideToast();
    }
    watchStatus();
    // One counter is redrawn per frame. If both flags are up, the hint goes first and the skip
    // flag stays set for the next frame.
    if (ControlData::isHintUpdate) {
        ControlData::isHintUpdate = false;
        loadTextHint();
    } else if (ControlData::isSkipUpdate) {
        ControlData::isSkipUpdate = false;
        loadTextSkip();
    }
    creditVideoReward();
}

// Called each frame, so it has to cope with a status that stays the same for many frames. On a win
// it closes the support panel and schedules the win panel once; on a loss it only closes the
// support panel.
void GameHeader::watchStatus() {
    if (ControlGames::inStatus == ControlGames::GAMES_WIN) {
        // Without this latch every frame of the win would schedule another showGameWin.
        if (!isGamewinActive) {
            isGamewinActive = true;
            mPanelSupport->setActive(false);
            // The panel was hidden directly, not through PanelCancel, so the slowed clock has to
            // be restored here.
            engine().setTimeScale(1);
            callLater(TIME_SHOW_WIN, [this] { showGameWin(); });
        }
        // buttonHint and buttonSkip open the panel in any status, so it can appear again between
        // the win and the win panel. It is closed on the next check.
        if (mPanelSupport->activeSelf()) PanelCancel();
    } else if (ControlGames::inStatus == ControlGames::GAMES_LOSE) {
        if (mPanelSupport->activeSelf()) PanelCancel();
    }
}

// Nothing left shows a plus and hides the badge. Amounts 1 to 9 are written out, and from 10 on
// the label reads two dots.
void GameHeader::drawCounter(int32_t amount, eng::Label* label, eng::GameObject* badge) {
    if (amount <= 0) {
        badge->setActive(false);
        label->setText("+");
        return;
    }
    badge->setActive(true);
    label->setText(amount <= 9 ? std::to_string(amount) : "..");
}

void GameHeader::loadTextHint() {
    // Drawing now answers any pending request, so onFrame need not draw the same amount again.
    ControlData::isHintUpdate = false;
    drawCounter(ControlData::mHintAmount, textHint, mBtnHintAdd);
}

void GameHeader::loadTextSkip() {
    ControlData::isSkipUpdate = false;
    drawCounter(ControlData::mSkipAmount, textSkip, mBtnSkipAdd);
}

void GameHeader::loadImageAudio() {
    // Only the value 1 counts as on; any other value gets the Off picture.
    mIcMusic->setSprite(ControlAudio::inMusic == 1 ? "ui/btnMusic" : "ui/btnMusicOff");
    mIcSound->setSprite(ControlAudio::inSound == 1 ? "ui/btnSound" : "ui/btnSoundOff");
}

// The text is looked up by the scene number behind the level, not by the level number. A scene
// without a text loses its hint button, so the panel cannot be opened from it with nothing to
// read.
void GameHeader::mLoadHint() {
    if (const std::string* text =
            HintTexts::forScene(ControlData::sceneNumberOfLevel(ControlData::mLevel)))
        mHintText->setText(*text);
    else
        mBtnHint->setActive(false);
}

void GameHeader::PanelCancel() {
    playButtonSound();
    engine().setTimeScale(1);
    mPanelSupport->setActive(false);
    // Only a pause goes back to play. watchStatus also calls this during a win or a loss, and that
    // status must survive.
    if (ControlGames::inStatus == ControlGames::GAMES_PAUSE)
        ControlGames::inStatus = ControlGames::GAMES_PLAY;
}

void GameHeader::showGameWin() {
    engine().setTimeScale(1);
    mPanelWin->setActive(true);
}

void GameHeader::hideToast() {
    // A zero timer keeps onFrame from hiding the toast a second time.
    timeTextToast = 0;
    mTextToast->setText("");
    mTextToast->object().setActive(false);
}

void GameHeader::setTextToast(const std::string& mString) {
    // A toast set while another is up replaces its text and gets the full time again.
    timeTextToast = TIME_TOAST;
    mTextToast->object().setActive(true);
    mTextToast->setText(mString);
}

void GameHeader::buttonReplay() {
    playButtonSound();
    engine().setTimeScale(1);
    OptionalManagers::showFullAds();
    // Stays up while the level waits TIME_EXIT to reopen.
    mPanelDelay->setActive(true);
    replayScene();
}

void GameHeader::buttonMenu() {
    playButtonSound();
    sendSceneMaps();
}

void GameHeader::sendSceneMaps() {
    engine().setTimeScale(1);
    OptionalManagers::showFullAds();
    mPanelDelay->setActive(true);
    showScene("MapsLevel");
}

void GameHeader::replayScene() {
    startRoutine(
        [] {
            ControlData::sendLevel();
            return -1.0f;
        },
        TIME_EXIT);
}

void GameHeader::showScene(const std::string& mNameScene) {
    // The name is captured by value: the parameter is a reference, and the string behind it may be
    // gone when the routine runs.
    startRoutine(
        [this, mNameScene] {
            engine().openScene(mNameScene);
            return -1.0f;
        },
        TIME_EXIT);
}

void GameHeader::buttonMusic() {
    playButtonSound();
    if (ControlAudio* a = ControlAudio::_instance) a->btnMusic();
    // Redrawn after the switch, because the icons are chosen from the values in ControlAudio.
    loadImageAudio();
}

void GameHeader::buttonSound() {
    playButtonSound();
    if (ControlAudio* a = ControlAudio::_instance) a->btnSound();
    loadImageAudio();
}

// Polled from onFrame, since a video ends some time after btnVewAds has returned. The reward goes
// to the stock chosen by isHints, which closing the panel leaves unchanged.
void GameHeader::creditVideoReward() {
    if (!OptionalManagers::takeReward()) return;
    if (isHints) {
        ControlData::mHintAmount += 1;
        loadTextHint();
        setTextToast(TEXT_HINT_RECEIVED);
        ControlData::setHintAmount();
    } else {
        ControlData::mSkipAmount += 1;
        loadTextSkip();
        setTextToast(TEXT_SKIP_RECEIVED);
        ControlData::setSkipAmount();
    }
}

void GameHeader::openSupportPanel() {
    // A toast still up would sit on the panel: it has said its piece, the panel comes next.
    hideToast();
    engine().setTimeScale(TIME_SCALE_PANEL);
    mPanelSupport->setActive(true);
}

// Shows one of three views: the hint itself if the level's status already grants it, the offer to
// spend a hint if any are left, or the shop. With 0 hints on a level not yet granted, the shop
// appears.
void GameHeader::buttonHint() {
    playButtonSound();
    isHints = true;
    openSupportPanel();
    int32_t status = ControlData::getLevelStatus(ControlData::mLevel);
    bool textOwned = status == ControlGames::LEVEL_HINT ||
                     status == ControlGames::LEVEL_SKIP_AND_HINT ||
                     status == ControlGames::LEVEL_WIN;
    if (textOwned) {
        mPanelHint->setActive(false);
        mPanelHintShop->setActive(false);
        mPanelIcHint->setActive(true);
    } else {
        bool empty = ControlData::mHintAmount <= 0;
        mPanelHint->setActive(!empty);
        mPanelHintShop->setActive(empty);
        mPanelIcHint->setActive(false);
    }
    // Both buttons share the support panel, so views left from an earlier skip visit have to be
    // hidden.
    mPanelSkip->setActive(false);
    mPanelSkipShop->setActive(false);
    // Only a game in play is paused. Overwriting a win or a loss would let PanelCancel turn it
    // back into play.
    if (ControlGames::inStatus == ControlGames::GAMES_PLAY)
        ControlGames::inStatus = ControlGames::GAMES_PAUSE;
}

void GameHeader::buttonSkip() {
    playButtonSound();
    isHints = false;
    openSupportPanel();
    // A skip has no owned case, so the amount alone chooses between the offer and the shop.
    bool empty = ControlData::mSkipAmount <= 0;
    mPanelSkip->setActive(!empty);
    mPanelSkipShop->setActive(empty);
    mPanelHint->setActive(false);
    mPanelHintShop->setActive(false);
    mPanelIcHint->setActive(false);
    if (ControlGames::inStatus == ControlGames::GAMES_PLAY)
        ControlGames::inStatus = ControlGames::GAMES_PAUSE;
}

void GameHeader::PanelHintBtn() {
    playButtonSound();
    // The amount is tested again at the press, so it cannot drop below zero; an empty stock leads
    // to the shop instead.
    if (ControlData::mHintAmount <= 0) {
        mPanelHint->setActive(false);
        mPanelSkip->setActive(false);
        mPanelHintShop->setActive(true);
        mPanelSkipShop->setActive(false);
        return;
    }
    // Spending the last hint takes 1 to 0: the counter turns into a plus, and the hint view still
    // opens.
    ControlData::mHintAmount -= 1;
    ControlData::setHintAmount();
    loadTextHint();
    mPanelHint->setActive(false);
    mPanelIcHint->setActive(true);
}

void GameHeader::PanelSkipBtn() {
    playButtonSound();
    if (ControlData::mSkipAmount <= 0) {
        mPanelHint->setActive(false);
        mPanelSkip->setActive(false);
        mPanelHintShop->setActive(false);
        mPanelSkipShop->setActive(true);
        return;
    }
    ControlData::mSkipAmount -= 1;
    ControlData::sendGameSkip();
    loadTextSkip();
}

void GameHeader::btnVewAds() {
    // Closing the panel first returns a paused game to play and lets the toast appear without the
    // panel. The toast is shown only if no video could be started; a reward arrives later through
    // creditVideoReward.
    PanelCancel();
    if (!OptionalManagers::showRewardAdsVideo()) setTextToast(TEXT_NO_VIDEO);
}
