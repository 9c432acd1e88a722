/*
 * Starts the game, goes to the level map and checks where the level buttons sit, how they look,
 * which levels they open, how the pages turn, and what the store links and the banner do. Stored
 * progress has to be written to the driver's prefs before startToMap, because the map takes its
 * looks and its opening page from it. The tests then tap or drag and read back the scene, the
 * sounds, the opened addresses or the faked services. A page turn takes time, so settle comes
 * between the gesture and the reading of the page.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/core/ControlData.h"
#include "game/core/GameSettings.h"
#include "game/screens/MapsLevel.h"
#include "game/screens/MapsLevelBtn.h"
#include "game/services/OptionalManagers.h"
#include "support/DataDir.h"
#include "support/Kit.h"
#include "support/fakes/FakeServices.h"

namespace {

std::string levelButton(int level) {
    return "MapsLevelBtn" + std::to_string(level);
}

// A missing image or sprite gives "(none)", so a comparison fails with readable text instead of
// following a null pointer.
std::string spriteOf(Driver& d, const std::string& name) {
    auto* img = d.get<eng::Image>(name);
    return img && img->sprite ? img->sprite->path : "(none)";
}

// It returns a reference and so has nothing to give when the view is missing; the exception ends
// the test, and googletest reports it as a failure.
eng::ScrollView& pages(Driver& d) {
    auto* v = d.get<eng::ScrollView>("mapScroll");
    if (!v) throw std::runtime_error("the map has no paged view");
    return *v;
}

// Lets a page change finish its snap.
void settle(Driver& d) {
    d.seconds(0.6);
}

struct SlotCase {
    int level, page;
    float x, y;
};

class GridPlaces : public testing::TestWithParam<SlotCase> {};

TEST_P(GridPlaces, EachLevelSitsInItsPageAndSlot) {
    const SlotCase& c = GetParam();
    Driver d(quiet());
    startToMap(d);
    eng::GameObject* b = d.find(levelButton(c.level));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->parent(), nullptr);
    EXPECT_EQ(b->parent()->name(), "arrListPage" + std::to_string(c.page));
    EXPECT_EQ(b->position().x, c.x);
    EXPECT_EQ(b->position().y, c.y);
    EXPECT_EQ(b->position().z, 0.0f);
    EXPECT_EQ(b->get<MapsLevelBtn>()->idButton(), c.level);
}

// The cases follow a grid of 7 columns and 3 rows, 108 units apart, starting at (-324, 108). Level
// 17 has index 16 on page 0, which is row 2, column 2: x = -324 + 2 * 108 = -108 and y = 108 - 2 *
// 108 = -108. Level 45 has index 44, less the 42 of two full pages: row 0, column 2 of page 2.
INSTANTIATE_TEST_SUITE_P(LevelMap, GridPlaces,
                         testing::Values(SlotCase{1, 0, -324, 108}, SlotCase{7, 0, 324, 108},
                                         SlotCase{8, 0, -324, 0}, SlotCase{17, 0, -108, -108},
                                         SlotCase{18, 0, 0, -108}, SlotCase{21, 0, 324, -108},
                                         SlotCase{22, 1, -324, 108}, SlotCase{42, 1, 324, -108},
                                         SlotCase{43, 2, -324, 108}, SlotCase{45, 2, -108, 108}));

TEST(LevelMap, PagesHold21And21And3Buttons) {
    Driver d(quiet());
    startToMap(d);
    const size_t expected[] = {21, 21, 3};
    for (int p = 0; p < 3; ++p) {
        eng::GameObject* page = d.find("arrListPage" + std::to_string(p));
        ASSERT_NE(page, nullptr);
        size_t buttons = 0;
        // Only children that carry a MapsLevelBtn are counted, so other objects on a page don't
        // matter.
        for (auto* c : page->children()) buttons += c->get<MapsLevelBtn>() != nullptr;
        EXPECT_EQ(buttons, expected[p]) << "page " << p;
    }
    EXPECT_EQ(d.find(levelButton(46)), nullptr);
}

struct LookCase {
    int level, stored;  // stored -1: no key
    const char *label, *back, *icon;
};

TEST(LevelMap, ButtonsShowTheirNumberAndStoredState) {
    // The look follows each level's own stored number: 5 shows as passed, 3 and 4 as skipped, 1
    // and 2 as open, and 0 or no key as locked. Level 1 is open even without a key. Levels 10 and
    // 12 stay locked in look although level 45 has been reached.
    const LookCase cases[] = {
        {1, -1, "01", "ui/ui_level2", "ui/ui_ic_play"},
        {2, 5, "02", "ui/ui_level1", "ui/ui_ic_pass"},
        {3, 2, "03", "ui/ui_level2", "ui/ui_ic_play"},
        {4, 3, "04", "ui/ui_level2", "ui/ui_ic_skip"},
        {5, 4, "05", "ui/ui_level2", "ui/ui_ic_skip"},
        {9, 1, "09", "ui/ui_level2", "ui/ui_ic_play"},
        {10, -1, "10", "ui/ui_level0", "ui/ui_ic_lock"},
        {12, 0, "12", "ui/ui_level0", "ui/ui_ic_lock"},
        {45, 5, "45", "ui/ui_level1", "ui/ui_ic_pass"},
    };
    Driver d(quiet());
    for (auto& c : cases)
        if (c.stored >= 0) d.prefs().setInt(levelKey(c.level), c.stored);
    startToMap(d);
    for (auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        eng::GameObject* b = d.find(levelButton(c.level));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->findChild("mText")->get<eng::Label>()->text, c.label);
        EXPECT_EQ(b->get<eng::Image>()->sprite->path, c.back);
        EXPECT_EQ(b->findChild("mIcValues")->get<eng::Image>()->sprite->path, c.icon);
    }
}

TEST(LevelMap, FirstRunPressingALockedLevelOnlyPlaysTheButtonSound) {
    Driver d;
    startToMap(d);
    // The sounds played on the way to the map are counted first, so the press can be shown to add
    // exactly one.
    size_t before = d.audio().played().size();
    ASSERT_TRUE(d.tapObject(levelButton(2)));
    d.frames(2);
    ASSERT_EQ(d.audio().played().size(), before + 1);
    EXPECT_EQ(d.audio().played().back(), "button");
    EXPECT_EQ(d.scene(), "MapsLevel");
    EXPECT_EQ(ControlData::mLevel, 1);
    // Pressing a locked level must store nothing, or a first run would no longer look like one.
    EXPECT_TRUE(d.prefs().keys().empty());

    ASSERT_TRUE(d.tapObject(levelButton(1)));
    EXPECT_EQ(d.scene(), "GamesScene9");
    EXPECT_EQ(playedCount(d, "button"), 2);
}

TEST(LevelMap, ReachIsDecidedByTheHighestLevelNotTheButtonsLook) {
    Driver d(quiet());
    // Level 3 is the highest one reached, so level 2 opens although its own 0 gives it the locked
    // look.
    store(d, {{levelKey(1), 5}, {levelKey(2), 0}, {levelKey(3), 1}});
    startToMap(d);
    EXPECT_EQ(spriteOf(d, "MapsLevelBtn2"), "ui/ui_level0");
    ASSERT_TRUE(d.tapObject(levelButton(2)));
    EXPECT_EQ(ControlData::mLevel, 2);
    EXPECT_EQ(d.scene(), "GamesScene23");
}

TEST(LevelMap, AtHighestLevel45Level16OpensSceneNumber2) {
    Driver d(quiet());
    d.prefs().setInt(levelKey(45), 1);
    startToMap(d);
    EXPECT_EQ(pages(d).page(), 2);
    // Level 45 makes the map open on page 2, while the button for level 16 is on page 0. Both
    // arrow taps come before the wait, so the second must count while the first turn is still
    // under way.
    d.tapObject("prevPage");
    d.tapObject("prevPage");
    settle(d);
    ASSERT_EQ(pages(d).page(), 0);
    ASSERT_TRUE(d.tapObject(levelButton(16)));
    EXPECT_EQ(ControlData::mLevel, 16);
    EXPECT_EQ(d.scene(), "GamesScene2");
}

struct PageCase {
    int levelMax, page, inPage;
};

class OpeningPage : public testing::TestWithParam<PageCase> {};

TEST_P(OpeningPage, TheMapOpensOnThePageOfTheHighestLevel) {
    Driver d(quiet());
    d.prefs().setInt(levelKey(GetParam().levelMax), 1);
    startToMap(d);
    EXPECT_EQ(pages(d).page(), GetParam().page);
    EXPECT_EQ(MapsLevel::inPage, GetParam().inPage);
}

// The two numbers part at the end of a full page. The shown page matches (levelMax - 1) / 21 and
// inPage matches levelMax / 21: level 21 gives 0 and 1, level 42 gives 1 and 2. One can't be used
// in place of the other.
INSTANTIATE_TEST_SUITE_P(LevelMap, OpeningPage,
                         testing::Values(PageCase{1, 0, 0}, PageCase{20, 0, 0}, PageCase{21, 0, 1},
                                         PageCase{22, 1, 1}, PageCase{42, 1, 2}, PageCase{43, 2, 2},
                                         PageCase{45, 2, 2}));

TEST(LevelMap, ASwipeThatStartsOnALevelButtonTurnsThePageAndOpensNothing) {
    Driver d(quiet());
    startToMap(d);
    // drag takes reference coordinates, so the button's centre is converted from screen pixels
    // first.
    eng::Vec2 from = d.input().screenToReference(d.input().centreOnScreen(*d.find(levelButton(4))));
    // 500 units in 0.3 seconds is enough to turn the page. The finger goes down on a level button,
    // so a swipe taken for a press would show as a change of scene.
    d.drag(from.x, from.y, from.x - 500, from.y, 0.3);
    settle(d);
    EXPECT_EQ(pages(d).page(), 1);
    EXPECT_EQ(d.scene(), "MapsLevel");
    d.drag(640, 360, 700, 360, 0.5);  // too short and slow: springs back
    settle(d);
    EXPECT_EQ(pages(d).page(), 1);
    d.drag(640, 360, 1100, 360, 0.3);
    settle(d);
    EXPECT_EQ(pages(d).page(), 0);
}

TEST(LevelMap, ArrowsStepThePagesAndLookDisabledAndStaySilentAtTheEnds) {
    Driver d;
    startToMap(d);
    // An arrow counts as enabled only at full opacity; the frame that follows lets the arrows take
    // their look before it is read.
    auto looksOn = [&](const char* name) { return d.get<eng::Image>(name)->color.a == 255; };
    d.frames(1);
    EXPECT_FALSE(looksOn("prevPage"));
    EXPECT_TRUE(looksOn("nextPage"));
    int clicks = playedCount(d, "button");
    d.tapObject("prevPage");
    settle(d);
    EXPECT_EQ(pages(d).page(), 0);
    EXPECT_EQ(playedCount(d, "button"), clicks);
    d.tapObject("nextPage");
    settle(d);
    EXPECT_EQ(pages(d).page(), 1);
    EXPECT_EQ(playedCount(d, "button"), clicks + 1);
    EXPECT_TRUE(looksOn("prevPage"));
    EXPECT_TRUE(looksOn("nextPage"));
    d.tapObject("nextPage");
    settle(d);
    EXPECT_EQ(pages(d).page(), 2);
    EXPECT_FALSE(looksOn("nextPage"));
    EXPECT_EQ(d.get<eng::Image>("pageDot2")->sprite->path, "ui/page_dot_on");
    EXPECT_EQ(d.get<eng::Image>("pageDot0")->sprite->path, "ui/page_dot_off");
    d.tapObject("nextPage");
    settle(d);
    EXPECT_EQ(pages(d).page(), 2);
    // Of the four arrow taps, the first and the last were at an end of the map and silent, which
    // leaves two sounds.
    EXPECT_EQ(playedCount(d, "button"), clicks + 2);
}

TEST(LevelMap, MoreGamesOpensThePromotedStorePageFromTheSettingsAndStays) {
    Driver d(quiet());
    startToMap(d);
    auto url = GameSettings::text(d.engine(), GameSettings::PROMOTED_GAME_URL);
    ASSERT_TRUE(url.has_value());
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // address begins with https.
    EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
    ASSERT_TRUE(d.tapObject("btnAds"));
    EXPECT_TRUE(d.logged("Open URL: " + *url));
    ASSERT_FALSE(d.platform().openedUrls().empty());
    EXPECT_EQ(d.platform().openedUrls().back(), *url);
    d.frames(1);
    EXPECT_EQ(d.scene(), "MapsLevel");
}

TEST(LevelMap, ThePromotionCardOpensTheStorePageAndCloseHidesItUntilTheMapOpensAgain) {
    Driver d(quiet());
    startToMap(d);
    ASSERT_NE(d.shown("mGameobjectAds"), nullptr);
    ASSERT_TRUE(d.tapObject("promoIcon"));
    ASSERT_EQ(d.platform().openedUrls().size(), 1u);
    ASSERT_TRUE(d.tapObject("closeAds"));
    EXPECT_EQ(d.shown("mGameobjectAds"), nullptr);
    EXPECT_EQ(d.platform().openedUrls().size(), 1u) << "closing opens nothing";
    ASSERT_TRUE(d.tapObject(levelButton(1)));
    ASSERT_EQ(d.scene(), "GamesScene9");
    // Closing the card lasts only as long as this opening of the map, so the test leaves for a
    // level and comes back.
    d.engine().openScene("MapsLevel");
    d.frames(1);
    EXPECT_NE(d.shown("mGameobjectAds"), nullptr);
}

TEST(LevelMap, OpeningTheMapHidesTheBannerALevelShowed) {
    Driver d(quiet());
    FakeServices services;
    // The fakes go in before the map starts, so the banner is made by them and can be looked at
    // below.
    services.install();
    d.prefs().setInt(levelKey(3), 1);
    startToMap(d);
    ASSERT_EQ(services.ads->banners.size(), 1u);
    d.tapObject(levelButton(2));
    ASSERT_EQ(d.scene(), "GamesScene23");
    // The banner is shown by a direct call, so the test doesn't depend on when a level would show
    // it.
    OptionalManagers::showBanner();
    ASSERT_TRUE(services.ads->banners[0]->shown);
    d.engine().openScene("MapsLevel");
    d.frames(1);
    EXPECT_FALSE(services.ads->banners[0]->shown);
}

TEST(LevelMap, MoreGamesReportsItsAnalyticsEventBeforeOpeningTheStore) {
    Driver d(quiet());
    FakeServices services;
    services.install();
    // 99 is a value the test can't reach by itself: if the event never comes it stays, and the
    // check for 0 fails.
    size_t urlsAtEvent = 99;
    // The number of opened addresses is noted at the moment of the event, so 0 proves that the
    // report came before the store page.
    services.analytics->onEvent = [&](const FakeAnalyticsSdk::Event& e) {
        if (e.name == "MORE_ADS") urlsAtEvent = d.platform().openedUrls().size();
    };
    startToMap(d);
    d.frames(2);
    auto moreGames = [&] {
        int n = 0;
        for (auto& e : services.analytics->events)
            n += e == FakeAnalyticsSdk::Event{"MORE_ADS", "LEVEL", 1};
        return n;
    };
    EXPECT_EQ(moreGames(), 0);
    ASSERT_TRUE(d.tapObject("btnAds"));
    EXPECT_EQ(moreGames(), 1);
    EXPECT_EQ(urlsAtEvent, 0u);
    EXPECT_EQ(d.platform().openedUrls().size(), 1u);
}

}  // namespace
