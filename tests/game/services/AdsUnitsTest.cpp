/*
 * Checks which ad units a run asks for under each OS selector, and that the banner appears only on
 * request. Starting the run makes one interstitial, one rewarded load and one hidden banner, which
 * the fake SDK records with their unit ids. The interstitial and rewarded units depend on the
 * selector, while the app id and the banner unit are the same for all cases.
 */
#include <gtest/gtest.h>

#include "ServicesRun.h"
#include "game/services/AdsManager.h"

namespace {

struct OsCase {
    const char* os;
    const char* interstitialUnit;
    const char* rewardedUnit;
    bool warned;  // a selector that is neither "android" nor "ios" is logged
};

// The selector is compared exactly: "Android" is not "android", so it picks the iOS units.
const OsCase kOsCases[] = {
    {"android", "ca-app-pub-1111111111111111/0000000002", "ca-app-pub-1111111111111111/0000000004",
     false},
    {"Android", "ca-app-pub-1111111111111111/0000000003", "ca-app-pub-1111111111111111/0000000005",
     true},
    {"ios", "ca-app-pub-1111111111111111/0000000003", "ca-app-pub-1111111111111111/0000000005",
     false},
    {"", "ca-app-pub-1111111111111111/0000000003", "ca-app-pub-1111111111111111/0000000005", true},
};

class AdUnitsByOs : public testing::TestWithParam<OsCase> {};

TEST_P(AdUnitsByOs, SelectInterstitialAndVideoUnitsTheBannerUnitServesAll) {
    const OsCase& c = GetParam();
    ServicesRun run;
    RunOptions o;
    // Must be set before the start, since the units are already requested when start returns.
    o.os = c.os;
    Driver& d = run.start(o);
    FakeAdsSdk& sdk = *run.fakes.ads;

    EXPECT_EQ(sdk.initialized, std::vector<std::string>{"ca-app-pub-1111111111111111~2222222222"});
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    EXPECT_EQ(sdk.current().adUnit, c.interstitialUnit);
    EXPECT_EQ(sdk.current().loads, 1);
    EXPECT_EQ(sdk.rewarded.loads(), std::vector<std::string>{c.rewardedUnit});
    ASSERT_EQ(sdk.banners.size(), 1u);
    EXPECT_EQ(sdk.banners[0]->adUnit, "ca-app-pub-1111111111111111/0000000001");
    EXPECT_EQ(sdk.banners[0]->loads, 1);
    EXPECT_FALSE(sdk.banners[0]->shown) << "the banner is loaded hidden";

    // A new interstitial request goes to the same unit.
    run.fakes.clock->advance(61);
    // The first interstitial was never marked as loaded, so past the 60 s gap this call shows
    // nothing and requests a second one.
    AdsManager::Instance()->showFullAds();
    ASSERT_EQ(sdk.interstitials.size(), 2u);
    EXPECT_EQ(sdk.current().adUnit, c.interstitialUnit);

    bool warned = false;
    for (auto& l : d.logs()) warned |= l.find("the iOS ad units are used") != std::string::npos;
    EXPECT_EQ(warned, c.warned);
}

INSTANTIATE_TEST_SUITE_P(Os, AdUnitsByOs, testing::ValuesIn(kOsCases), [](const auto& info) {
    // A parameterized test name may not be empty, so the empty selector gets a word of its own.
    std::string n = *info.param.os ? info.param.os : "empty";
    return n;
});

TEST(AdsBanner, ShowsAndHidesOnlyWhenAsked) {
    ServicesRun run;
    run.start();
    auto& banner = *run.fakes.ads->banners.at(0);
    AdsManager::Instance()->showBanner();
    EXPECT_TRUE(banner.shown);
    // Opening another screen must neither hide the banner nor replace the object that the
    // reference above points to.
    run.driver->open("Elsewhere");
    EXPECT_TRUE(banner.shown) << "the banner keeps its state across screens";
    AdsManager::Instance()->hideBanner();
    EXPECT_FALSE(banner.shown);
}

}  // namespace
