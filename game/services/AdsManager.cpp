/*
 * Loads and shows banners, interstitials and rewarded videos through an SDK that may be absent.
 * onCreate() settles which instance stays and gets the settings, clock and SDK; onStart() makes
 * the first requests and hooks up the video's callbacks. Those callbacks only set atomic flags,
 * which onFrame() and takeReward() pick up later. Without settings no SDK is taken, so the ad
 * calls find nothing to show and return.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/services/AdsSdk.h"
#include "game/services/GameServices.h"

AdsManager* AdsManager::_instance = nullptr;
std::atomic<bool> AdsManager::isRewardsAds{false};
std::atomic<bool> AdsManager::isRewardClosed{false};

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::describe(eng::ClassBuilder<AdsManager>& c) {
    c.field("os", &AdsManager::os).field("timeBetweenShowAds", &AdsManager::timeBetweenShowAds);
}

void AdsManager::reset() {
    _instance = nullptr;
    // The flags are static and outlive a manager, so one left from an earlier run would otherwise
    // grant a reward or request a video in the next.
    isRewardsAds = false;
    isRewardClosed = false;
}

void AdsManager::onCreate() {
    if (_instance && _instance != this) {
        engine().destroy(&object());
        return;
    }
    _instance = this;
    object().root()->setPersistent(true);
    clock_ = GameServices::clock();
    loadSettings();
    // sdk_ stays null from here on without settings. A non-null sdk_ therefore implies that
    // settings_ holds a value, which the request methods rely on when they read ad units.
    if (!settings_) return;
    sdk_ = GameServices::ads();
    if (sdk_) sdk_->initialize(settings_->ID);
}

void AdsManager::loadSettings() {
    std::vector<std::string> problems;
    settings_ = AdsSettings::read(GameServices::settingsFile(), problems);
    // Problems are logged even when settings were read.
    for (auto& p : problems) eng::log(p);
    if (!settings_)
        eng::log("No ad settings: the game runs without ads");
    else if (os != "android" && os != "ios")
        eng::log("AdsManager: os is '" + os + "', not \"android\": the iOS ad units are used");
}

void AdsManager::onStart() {
    // Starting the stamp now makes the first interstitial wait out the gap as well.
    lastTimeShowAds_ = clock_->now();
    requestFullAdmob();
    RequestBanner();
    if (sdk_) {
        rewardBasedVideo = &sdk_->rewardedVideo();
        rewardBasedVideo->setEvents({&AdsManager::RewardBasedVideo_OnAdRewarded,
                                     &AdsManager::HandleRewardBasedVideoClosed,
                                     &AdsManager::HandleRewardBasedVideoFailedToLoad});
    }
    requestRewardBasedVideo();
    // Replaces the value loaded into the field, which stays in force only without settings.
    if (settings_) timeBetweenShowAds = settings_->delay;
}

void AdsManager::onFrame(float) {
    // exchange() reads and clears in one step, so a close reported from the SDK's thread at that
    // moment is kept for the next frame. Two closes before one frame lead to a single request.
    if (isRewardClosed.exchange(false)) requestRewardBasedVideo();
}

void AdsManager::onDestroy() {
    // A surplus copy that is destroyed must not clear the pointer to the manager that stays.
    if (_instance == this) _instance = nullptr;
    // Only the instance ever took the video; the run's reset may have let go of it already.
    if (rewardBasedVideo) rewardBasedVideo->setEvents({});
}

void AdsManager::requestFullAdmob() {
    if (!sdk_) return;
    // Assigning the new ad destroys the one held before, so at most one interstitial is held at a
    // time.
    interstitial = sdk_->createInterstitial(os == "android" ? settings_->idFullAdmobAndroid
                                                            : settings_->idFullAdmobIos);
    interstitial->load();
}

void AdsManager::RequestBanner() {
    if (!sdk_) return;
    bannerView = sdk_->createBanner(settings_->idBannerAdmobAndroid);
    bannerView->load();
    // Loaded early but kept hidden until showBanner() is called.
    bannerView->hide();
}

void AdsManager::requestRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    rewardBasedVideo->load(os == "android" ? settings_->idRewardAndroid : settings_->idRewardIos);
}

void AdsManager::showBanner() {
    if (bannerView) bannerView->show();
}

void AdsManager::hideBanner() {
    if (bannerView) bannerView->hide();
}

void AdsManager::showFullAds() {
    double elapsed = std::chrono::duration<double>(clock_->now() - lastTimeShowAds_).count();
    // Strictly more than the gap; a clock set back gives a negative time and waits it out.
    if (!(elapsed > double(timeBetweenShowAds))) return;
    if (!interstitial) return;
    if (interstitial->isLoaded()) {
        interstitial->show();
        lastTimeShowAds_ = clock_->now();
    } else {
        // The stamp stays, so the call after this one shows the new ad once it has loaded.
        requestFullAdmob();
    }
}

// True means a loaded video was told to show, not that the reward was earned; that arrives through
// isRewardsAds. On false a new load has been requested if there is a video object, so a later
// press may succeed.
bool AdsManager::showRewardAdsVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        return true;
    }
    requestRewardBasedVideo();
    return false;
}

bool AdsManager::isHaveReward() const {
    return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

// The three listeners run on the SDK's thread and outlive any manager: they touch only the
// static flags.
void AdsManager::RewardBasedVideo_OnAdRewarded() {
    isRewardsAds = true;
}

void AdsManager::HandleRewardBasedVideoClosed() {
    isRewardClosed = true;
}

// A failed load starts no retry of its own, so it cannot loop while offline. The next request
// comes from showRewardAdsVideo().
void AdsManager::HandleRewardBasedVideoFailedToLoad() {}
