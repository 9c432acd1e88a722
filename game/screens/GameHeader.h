#pragma once
#include <string>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

// The header of every level screen: level label, audio switches, hint and skip counters, the
// toast, and the watch on the game status that closes the support panel and brings up the
// end-of-level panel 2.5 s after a win, once per screen. Replay and menu leave after 0.2 s.
class GameHeader : public eng::Behaviour {
public:
    static constexpr float TIME_TOAST = 1.5f;
    static constexpr float TIME_SHOW_WIN = 2.5f;
    static constexpr float TIME_EXIT = 0.2f;
    static constexpr float TIME_SCALE_PANEL = 0.02f;
    static constexpr const char* TEXT_HINT_RECEIVED = "You received 1 Hint.";
    static constexpr const char* TEXT_SKIP_RECEIVED = "You received 1 Skip.";
    static constexpr const char* TEXT_NO_VIDEO = "The video ads is not available.";

    eng::Ref<eng::Label> mTextLevel;
    eng::Ref<eng::Image> mIcMusic;
    eng::Ref<eng::Image> mIcSound;
    eng::Ref<eng::Label> mHintText;
    eng::Ref<eng::GameObject> mBtnHint;
    eng::Ref<eng::Label> mTextToast;
    eng::Ref<eng::GameObject> mPanelSupport;
    eng::Ref<eng::GameObject> mPanelWin;
    eng::Ref<eng::GameObject> mPanelDelay;
    eng::Ref<eng::Label> textHint;
    eng::Ref<eng::Label> textSkip;
    eng::Ref<eng::GameObject> mBtnHintAdd;
    eng::Ref<eng::GameObject> mBtnSkipAdd;
    eng::Ref<eng::GameObject> mPanelHint;
    eng::Ref<eng::GameObject> mPanelSkip;
    eng::Ref<eng::GameObject> mPanelHintShop;
    eng::Ref<eng::GameObject> mPanelSkipShop;
    eng::Ref<eng::GameObject> mPanelIcHint;

    static void describe(eng::ClassBuilder<GameHeader>& c);

    void onStart() override;
    void onFrame(float dt) override;

    void buttonReplay();
    void buttonMenu();
    void buttonMusic();
    void buttonSound();
    void PanelCancel();

    // The hint and skip side: open the offers, spend a stored hint or skip, or ask for a
    // rewarded video that earns one for whichever of the two the player opened last.
    void buttonHint();
    void buttonSkip();
    void PanelHintBtn();
    void PanelSkipBtn();
    void btnVewAds();

    void setTextToast(const std::string& mString);
    void loadTextHint();
    void loadTextSkip();
    void loadImageAudio();
    void mLoadHint();
    void sendSceneMaps();
    void showGameWin();
    void replayScene();
    void showScene(const std::string& mNameScene);

    float toastTimeLeft() const { return timeTextToast; }
    bool gameWinActive() const { return isGamewinActive; }

private:
    void watchStatus();
    void creditVideoReward();
    void openSupportPanel();
    void hideToast();
    static void drawCounter(int32_t amount, eng::Label* label, eng::GameObject* badge);

    float timeTextToast = 0;
    bool isGamewinActive = false;
    // Which offer the player opened last decides what a video reward buys; a header where
    // neither was opened credits a skip.
    bool isHints = false;
};
