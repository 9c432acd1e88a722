#include <gtest/gtest.h>

#include "ServicesRun.h"
#include "game/services/AdsManager.h"

namespace {

// One call of showFullAds, `at` seconds after the start on the device clock.
struct Call {
    double at;
    bool loadFirst;  // the interstitial held now finishes loading before the call
    int shown;       // interstitials shown so far, after the call
    int made;        // interstitials created so far (the start made the first)
};

struct GapCase {
    const char* name;
    std::vector<Call> calls;
};

// With a delay of 60 s.
const GapCase kGapCases[] = {
    {"half the gap shows nothing and requests nothing", {{30, true, 0, 1}}},
    {"past the gap a loaded ad is shown", {{61, true, 1, 1}}},
    {"exactly the gap is not more than the gap", {{60, true, 0, 1}}},
    {"a second call right after a shown ad waits a new gap",
     {{61, true, 1, 1}, {61.5, true, 1, 1}}},
    {"not loaded: one is requested, and the next call shows it",
     {{61, false, 0, 2}, {61.5, true, 1, 2}}},
    {"after a shown ad the next is shown on the second eligible call",
     {{61, true, 1, 1}, {122, false, 1, 2}, {123, true, 2, 2}}},
    {"a clock set back waits until the gap has passed on the clock again",
     {{61, true, 1, 1},
      {-3600, false, 1, 1},
      {120.5, false, 1, 1},
      {121.5, false, 1, 2},
      {122, true, 2, 2}}},
};

class InterstitialGap : public testing::TestWithParam<GapCase> {};

TEST_P(InterstitialGap, FollowsTheDeviceClock) {
    ServicesRun run;
    run.start();
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    FakeAdsSdk& sdk = *run.fakes.ads;
    const auto start = run.fakes.clock->now();
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    for (const Call& c : GetParam().calls) {
        SCOPED_TRACE("call at " + std::to_string(c.at) + " s");
        run.fakes.clock->t = start;
        run.fakes.clock->advance(c.at);
        if (c.loadFirst) sdk.current().loaded = true;
        ads->showFullAds();
        EXPECT_EQ(sdk.interstitialShows(), c.shown);
        EXPECT_EQ(int(sdk.interstitials.size()), c.made);
    }
}

INSTANTIATE_TEST_SUITE_P(Delay60, InterstitialGap, testing::ValuesIn(kGapCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(InterstitialGap, CountsFromTheStartOfTheRunNotFromAnEarlierRun) {
    auto clock = std::make_shared<FakeClock>();
    {
        ServicesRun first;
        first.fakes.clock = clock;
        first.start();
        clock->advance(61);
        first.fakes.ads->current().loaded = true;
        AdsManager::Instance()->showFullAds();
        ASSERT_EQ(first.fakes.ads->interstitialShows(), 1);
    }
    // Nothing of the ad schedule is stored: a new run waits a whole gap from its own start.
    ServicesRun second;
    second.fakes.clock = clock;
    second.start();
    second.fakes.ads->current().loaded = true;
    clock->advance(30);
    AdsManager::Instance()->showFullAds();
    EXPECT_EQ(second.fakes.ads->interstitialShows(), 0);
    clock->advance(31);
    AdsManager::Instance()->showFullAds();
    EXPECT_EQ(second.fakes.ads->interstitialShows(), 1);
}

}  // namespace
