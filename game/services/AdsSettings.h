#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The advertising side of the deployment's settings file: the application identifier, the ad
// units and the gap between interstitials. They belong to whoever publishes the game, so the
// code holds none of them.
class AdsSettings {
public:
    static constexpr const char* KEY_APP_ID = "admobAppId";
    static constexpr const char* KEY_BANNER_ANDROID = "admobBannerUnitAndroid";
    static constexpr const char* KEY_FULL_ANDROID = "admobInterstitialUnitAndroid";
    static constexpr const char* KEY_FULL_IOS = "admobInterstitialUnitIos";
    static constexpr const char* KEY_REWARD_ANDROID = "admobRewardedUnitAndroid";
    static constexpr const char* KEY_REWARD_IOS = "admobRewardedUnitIos";
    static constexpr const char* KEY_DELAY = "adsDelaySeconds";
    static constexpr int32_t MAX_DELAY = 24 * 60 * 60;

    std::string ID;
    // The banner unit serves every platform: there is no iOS banner.
    std::string idBannerAdmobAndroid;
    std::string idFullAdmobAndroid;
    std::string idFullAdmobIos;
    std::string idRewardAndroid;
    std::string idRewardIos;
    int32_t delay = 0;

    // The settings in `file`; nullopt, with one line per problem, when the file is missing or
    // not a JSON object, or an entry is absent or not of its form.
    static std::optional<AdsSettings> read(const std::string& file,
                                           std::vector<std::string>& problems);
};
