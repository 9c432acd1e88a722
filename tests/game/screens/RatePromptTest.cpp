/*
 * Checks when pressing next after a win brings up the rating screen, and what pressing a star or
 * leaving that screen does. ControlData::inRate counts the presses of one run and starts at zero
 * with each new Road, while the stored TEXT_IN_RATE marks the prompt as answered and ends both the
 * prompting and the counting. The tests of the count play whole rounds of win and next press
 * through nextPressShowsRating, and one test steps a fake clock to show that the prompt takes the
 * place of an ad. The star tests open the rating screen directly.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "RoadFixture.h"
#include "game/services/AdsManager.h"
#include "game/services/DeviceClock.h"
#include "game/services/GameServices.h"

namespace {

// The rating screen's stars pop in one after another; a finger can press them after this.
constexpr double kRateSettleSeconds = 1.0;

// The expected address is read from the game's own settings, so the test follows a change there.
// at() throws when the key is missing, which fails the test and does not compare against an empty
// string.
std::string storePageOfTheGame() {
    std::ifstream in(std::string(QZ_SOURCE_ASSETS) + "/settings.json");
    return nlohmann::json::parse(in).at("gameStoreUrl").get<std::string>();
}

// Wins `level` and presses next on its end-of-level panel; true when the rating screen came
// instead of the next level. Either way the next level is open afterwards.
bool nextPressShowsRating(Road& r, int level) {
    r.openLevel(level);
    r.winAndWaitForPanel();
    EXPECT_TRUE(r.d.tapObject("buttonNext"));
    if (r.d.scene() == "SceneRate") {
        EXPECT_FALSE(r.shown("mPanelDelay"));
        r.d.seconds(kRateSettleSeconds);
        EXPECT_TRUE(r.d.tapObject("btnCancel"));
        EXPECT_EQ(r.d.scene(), ControlData::sceneOfLevel(level + 1));
        return true;
    }
    // Without the rating screen, the next level opens only after the header's exit wait of 12
    // frames, a fifth of a second.
    r.d.frames(kExitFrames);
    EXPECT_EQ(r.d.scene(), ControlData::sceneOfLevel(level + 1));
    return false;
}

TEST(RatePrompt, EveryFifthNextPressOfARunOpensTheRatingScreenUntilAnswered) {
    Road r;
    for (int press = 1; press <= 10; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        EXPECT_EQ(nextPressShowsRating(r, 10 + press), press % 5 == 0);
        // The prompt does not reset the count: it stands at 5 after the first prompt and goes on
        // to 10, where 10 % 5 == 0 brings the second.
        EXPECT_EQ(ControlData::inRate, press);
    }
    EXPECT_FALSE(r.d.prefs().hasKey(ControlGames::TEXT_IN_RATE))
        << "leaving the prompt answers nothing";
}

TEST(RatePrompt, TheCountStartsAgainInEveryRun) {
    {
        // The block ends the first game before the second starts, as the game's stores are shared.
        // Had its 3 presses been carried over, the second run would prompt at its press 2 and not
        // at 5.
        Road first;
        for (int press = 1; press <= 3; ++press) EXPECT_FALSE(nextPressShowsRating(first, press));
    }
    Road second;
    for (int press = 1; press <= 5; ++press) {
        SCOPED_TRACE("press " + std::to_string(press) + " of the second run");
        EXPECT_EQ(nextPressShowsRating(second, press), press == 5);
    }
}

TEST(RatePrompt, OnceAnsweredNextAlwaysGoesOn) {
    Road r;
    r.d.prefs().setInt(ControlGames::TEXT_IN_RATE, 1);
    for (int press = 1; press <= 10; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        EXPECT_FALSE(nextPressShowsRating(r, 20 + press));
    }
    // Once an answer is stored, presses are not even counted: ten of them leave this at zero.
    EXPECT_EQ(ControlData::inRate, 0);
}

// A device clock that moves only when the test moves it.
class SteppedClock : public DeviceClock {
public:
    TimePoint now() const override { return at; }
    TimePoint at{std::chrono::hours(24 * 365 * 50)};
};

TEST(RatePrompt, TheFifthPressAsksForNoInterstitialThoughTheGapHasPassed) {
    Road r;
    auto clock = std::make_shared<SteppedClock>();
    // Installed before startReached, so the scheduler that comes with the map meets the stepped
    // clock from the beginning.
    GameServices::installClock(clock);
    r.startReached(20);  // the map brings the ad scheduler
    ASSERT_NE(AdsManager::Instance(), nullptr);
    int interstitials = 0;
    for (int press = 1; press <= 5; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        // One second more than the gap, so the time between ads never holds back an interstitial
        // on any of the five presses.
        clock->at += std::chrono::seconds(AdsManager::Instance()->timeBetweenShowAds + 1);
        auto lastShown = AdsManager::Instance()->lastTimeShowAds();
        r.openLevel(press);
        r.winAndWaitForPanel();
        ASSERT_TRUE(r.d.tapObject("buttonNext"));
        // Has to be read before closeAdIfShown takes the ad away.
        bool ad = r.d.shown("btnCloseAd") != nullptr;
        if (press < 5) {
            interstitials += ad;
            r.closeAdIfShown();
            r.d.frames(kExitFrames);
            EXPECT_EQ(r.d.scene(), ControlData::sceneOfLevel(press + 1));
        } else {
            // The scheduler has an ad loaded and its gap passed: asked, it would show one now.
            EXPECT_EQ(r.d.scene(), "SceneRate");
            EXPECT_FALSE(ad);
            EXPECT_EQ(AdsManager::Instance()->lastTimeShowAds(), lastShown);
        }
    }
    // This guards the test itself: if none of the first four presses brought an ad, its absence on
    // the fifth would prove nothing.
    EXPECT_GE(interstitials, 1) << "the scheduler never showed an interstitial on the way";
}

// For the first three stars lit is star + 1, as star 2 lights stars 0, 1 and 2. The last two open
// the store and the test returns before it reads lit, so their 0 is not checked.
struct StarCase {
    int star;
    int lit;
    bool opensStore;
};

class RateStars : public ::testing::TestWithParam<StarCase> {
protected:
    // The rating screen as the fifth next press of a run opens it: level 7 won, 8 is next.
    void SetUp() override {
        // Set before the screen opens, because leaving it leads to the level held here: level 8 is
        // GamesScene15.
        ControlData::mLevel = 8;
        ASSERT_TRUE(r.d.open("SceneRate"));
        r.d.seconds(kRateSettleSeconds);
    }
    int litStars() {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += r.sprite("btnStar" + std::to_string(i)) == "ui/star_on";
        return n;
    }
    Road r;
};

TEST_P(RateStars, AnswerIsStoredAndOnlyTheFirstStarCounts) {
    const StarCase& c = GetParam();
    EXPECT_EQ(r.text("mTextButton"), "LATER");
    ASSERT_TRUE(r.d.tapObject("btnStar" + std::to_string(c.star)));
    // The stored value is 1 whichever star was pressed: it records that the player answered, not
    // the rating given.
    EXPECT_EQ(r.d.prefs().getInt(ControlGames::TEXT_IN_RATE, 0), 1);
    if (c.opensStore) {
        // Comparing the whole list also catches a page opened twice.
        EXPECT_EQ(r.d.platform().openedUrls(), std::vector<std::string>{storePageOfTheGame()});
        EXPECT_EQ(r.d.scene(), "GamesScene15");
        return;
    }
    EXPECT_TRUE(r.d.platform().openedUrls().empty());
    EXPECT_EQ(r.d.scene(), "SceneRate");
    EXPECT_EQ(litStars(), c.lit);
    // The count alone would accept the wrong stars, so this checks that the lit ones are the
    // leftmost.
    for (int i = 0; i < c.lit; ++i)
        EXPECT_EQ(r.sprite("btnStar" + std::to_string(i)), "ui/star_on") << "star " << i;
    EXPECT_EQ(r.text("mText"), "Thank you very much!");
    EXPECT_EQ(r.text("mTextButton"), "CLOSE");

    // As a first choice this star would open the store. After an earlier answer it changes
    // nothing: no page opens and the lit stars stay as they were.
    ASSERT_TRUE(r.d.tapObject("btnStar4"));  // a second choice on the same screen
    EXPECT_EQ(r.d.scene(), "SceneRate");
    EXPECT_TRUE(r.d.platform().openedUrls().empty());
    EXPECT_EQ(litStars(), c.lit);

    ASSERT_TRUE(r.d.tapObject("btnCancel"));
    EXPECT_EQ(r.d.scene(), "GamesScene15");
}

INSTANTIATE_TEST_SUITE_P(Stars, RateStars,
                         ::testing::Values(StarCase{0, 1, false}, StarCase{1, 2, false},
                                           StarCase{2, 3, false}, StarCase{3, 0, true},
                                           StarCase{4, 0, true}),
                         [](const auto& info) { return "Star" + std::to_string(info.param.star); });

}  // namespace
