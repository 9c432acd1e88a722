/*
 * Opens the game's screens at five target sizes and measures, in target pixels, whether named
 * objects stay on the screen, inside their panels and apart, and whether texts fit their labels.
 * Each test gets its own Road built at the size of its parameter, opens a level or scene through
 * it, brings up the panel in question and then measures. The rectangle checks share rectOf, which
 * finds only objects that are shown, so a panel must be up before its parts are measured. Some
 * tests also save a picture when a folder for it is given.
 */
#include <cstdlib>
#include <vector>

#include "RoadFixture.h"
#include "engine/ui/ScreenQuad.h"
#include "game/screens/GoalLines.h"
#include "game/screens/HintTexts.h"
#include "game/screens/LevelGoal.h"
#include "game/screens/SceneEnd.h"

namespace {

// name() ends both the test's name and the screenshot's file name, as in Size1280x720 and
// level-end-1280x720.png. The test's name may hold only letters, digits and underscores, so no
// other separator can go between the numbers without changing the suite's name function too.
struct ScreenSize {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
    friend void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.name(); }
};

// Where things land on the target, in pixels; these checks are what "nothing clipped or
// overlapping, text readable" means on a real screen of that size.
class FrameLayout : public ::testing::TestWithParam<ScreenSize> {
protected:
    // options() is static because it runs before r exists; googletest has already set the
    // parameter when the fixture is constructed, so GetParam() works here.
    FrameLayout() : r(options()) {}
    static DriverOptions options() {
        DriverOptions o = quiet();
        o.width = GetParam().width;
        o.height = GetParam().height;
        return o;
    }
    // Target pixels for one layout unit. Layout lengths are multiplied by it before they are
    // compared with a rectangle, so 24 * scale() means the same margin at every size.
    float scale() { return r.d.engine().view().canvasScale(); }
    // A missing or hidden object records a failure and yields a default rectangle, so the caller
    // goes on without a null pointer. The checks that follow may then pass or fail on that
    // rectangle, but the test has failed already.
    eng::RectF rectOf(const std::string& name) {
        eng::GameObject* o = r.d.shown(name);
        EXPECT_NE(o, nullptr) << name << " is not shown";
        if (!o) return {};
        return eng::screenQuad(*o, eng::objectRectSize(*o), r.d.engine().view()).rect;
    }
    void expectOnScreen(const std::string& name) {
        eng::RectF q = rectOf(name);
        // Half a pixel of slack absorbs rounding in the layout: on a target 1280 wide, a right
        // edge at 1280.5 passes and one at 1281 fails.
        EXPECT_TRUE(q.x >= -0.5f && q.y >= -0.5f && q.x + q.w <= GetParam().width + 0.5f &&
                    q.y + q.h <= GetParam().height + 0.5f)
            << name << " is cut off by the screen's edge";
    }
    void expectInside(const std::string& inner, const std::string& outer) {
        eng::RectF a = rectOf(inner), b = rectOf(outer);
        EXPECT_TRUE(a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.w <= b.x + b.w + 0.5f &&
                    a.y + a.h <= b.y + b.h + 0.5f)
            << inner << " sticks out of " << outer;
    }
    void expectApart(const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j) {
                eng::RectF a = rectOf(names[i]), b = rectOf(names[j]);
                // The comparisons are strict and have no slack, so boxes that only touch are
                // apart: with a spanning 0 to 100 and b starting at 100, 100 < 100 is false. Boxes
                // overlap only if they do so on both axes.
                bool overlap =
                    a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
                EXPECT_FALSE(overlap) << names[i] << " overlaps " << names[j];
            }
    }
    // The label's text, wrapped as it draws, fits its box.
    void expectTextFits(const std::string& labelName, const std::string& text) {
        eng::Label* l = r.d.get<eng::Label>(labelName);
        // ASSERT leaves only this helper, not the test that called it, so the checks after the
        // call still run.
        ASSERT_NE(l, nullptr) << labelName;
        eng::ScreenQuad q = eng::screenQuad(l->object(), l->size, r.d.engine().view());
        // The text comes from the caller, so wordings the label is not showing now can be tried
        // too. The box's width is passed as the wrapping width, which makes a long text grow
        // downwards and fail on height.
        eng::Vec2 ink = r.d.engine().renderer().measureText(text, l->style(q.unitPixels), q.rect.w);
        EXPECT_LE(ink.x, q.rect.w + 0.5f) << "\"" << text << "\" is too wide for " << labelName;
        EXPECT_LE(ink.y, q.rect.h + 0.5f) << "\"" << text << "\" is too tall for " << labelName;
    }
    void screenshot(const std::string& what) {
        const char* dir = std::getenv("QZ_SHOTS_DIR");
        // Without the variable no picture is taken and the test is unaffected; with it, a picture
        // that can't be written fails the test.
        if (!dir) return;
        EXPECT_TRUE(r.d.engine().screenshot(std::string(dir) + "/" + what + "-" +
                                            GetParam().name() + ".png"));
    }
    Road r;
};

TEST_P(FrameLayout, HeaderKeepsItsGroupsOnTheEdgesWithoutOverlaps) {
    ControlData::mHintAmount = 3;
    r.openLevel(45);
    r.d.frames(2);
    const std::vector<std::string> controls = {"buttonMusic", "buttonSound", "buttonReplay",
                                               "buttonMenu",  "buttonHint",  "buttonSkip"};
    for (auto& c : controls) {
        expectOnScreen(c);
        EXPECT_LE(rectOf(c).y + rectOf(c).h, 96 * scale()) << c << " hangs below the header";
    }
    std::vector<std::string> all = controls;
    all.push_back("mTextLevel");
    expectApart(all);
    expectTextFits("mTextLevel", "LV: 45");
    // The left group starts 24 units from the left edge and the right group ends 24 units from the
    // right one at every size, so both must follow the target's real width, not a fixed middle
    // area.
    EXPECT_NEAR(rectOf("mTextLevel").x, 24 * scale(), 1);
    EXPECT_NEAR(rectOf("buttonSkip").x + rectOf("buttonSkip").w, GetParam().width - 24 * scale(),
                1);
    EXPECT_NEAR(rectOf("headerBar").x, 0, 0.5f);
    EXPECT_NEAR(rectOf("headerBar").w, GetParam().width, 0.5f);
    expectOnScreen("mBtnHintAdd");
    expectTextFits("textHint", "..");
    // Taken before the card and the toast come up, so neither is in the picture.
    screenshot("level-screen");
    // The card that stands in for a puzzle not built yet.
    ASSERT_NE(r.d.engine().spawn("Prefabs/LevelCard"), nullptr);
    expectOnScreen("levelCard");
    expectTextFits("levelCardText", "This level is being built");

    r.header().setTextToast("The video ads is not available.");
    expectOnScreen("mTextToast");
    expectTextFits("mTextToast", "The video ads is not available.");
    // The lowest 100 units are kept free for the banner. Were the scale 1 on a target 720 high,
    // the toast would have to end at 620 or above.
    EXPECT_LE(rectOf("mTextToast").y + rectOf("mTextToast").h, GetParam().height - 100 * scale())
        << "the toast runs into the banner strip";
}

// The goal line hangs under the header, apart from its buttons, at a size a phone reads, and
// every level's line fits its pill.
TEST_P(FrameLayout, GoalLineIsReadableUnderTheHeaderForEveryLevel) {
    ControlData::mHintAmount = 3;
    r.openLevel(44);
    r.d.frames(2);
    expectOnScreen("goalLine");
    EXPECT_GE(rectOf("goalLine").y, rectOf("headerBar").y + rectOf("headerBar").h - 0.5f)
        << "the goal line runs into the header";
    expectApart({"goalLine", "buttonMusic", "buttonSound", "buttonReplay", "buttonMenu",
                 "buttonHint", "buttonSkip", "mTextLevel"});
    EXPECT_GE(r.d.get<eng::Label>("mTextGoal")->fontSize, 30) << "too small to read on a phone";
    eng::Label* label = r.d.get<eng::Label>("mTextGoal");
    // A wrapping width of a million pixels keeps the line unbroken, so ink.x is its full width;
    // the pill must hold that plus the padding on both sides.
    eng::Vec2 ink = r.d.engine().renderer().measureText(label->text, label->style(scale()), 1e6f);
    EXPECT_GE(rectOf("goalLine").w, ink.x + 2 * LevelGoal::PADDING * scale() - 0.5f)
        << "the pill is narrower than its text";
    // Every line is measured against the label as it stands on level 44, which spares opening each
    // level at each size.
    for (auto& [level, line] : GoalLines::read(GoalLines::file(QZ_SOURCE_ASSETS)).lines) {
        SCOPED_TRACE("level " + std::to_string(level));
        expectTextFits("mTextGoal", line);
    }
    screenshot("goal-line");
}

TEST_P(FrameLayout, SupportPanelTextsFitTheirPanels) {
    r.openLevel(3);
    r.d.frames(1);
    r.d.find("mPanelSupport")->setActive(true);
    expectOnScreen("supportCard");
    for (const char* panel :
         {"mPanelHint", "mPanelHintShop", "mPanelSkip", "mPanelSkipShop", "mPanelIcHint"}) {
        SCOPED_TRACE(panel);
        // Exactly one of the five inner panels is left active in each round, and a frame runs
        // before its texts are measured.
        for (const char* other :
             {"mPanelHint", "mPanelHintShop", "mPanelSkip", "mPanelSkipShop", "mPanelIcHint"})
            r.d.find(other)->setActive(other == std::string(panel));
        r.d.frames(1);
        std::string text = std::string(panel) + "Text";
        if (r.d.find(text)) expectTextFits(text, r.text(text));
        expectTextFits(std::string(panel) + "Title", r.text(std::string(panel) + "Title"));
    }
    // forScene gives null for a scene without a hint, and that scene is skipped.
    for (int scene = 2; scene <= 52; ++scene)
        if (const std::string* hint = HintTexts::forScene(scene))
            expectTextFits("mHintText", *hint);
    expectInside("PanelCancel", "supportCard");
}

TEST_P(FrameLayout, EndPanelHoldsItsRewardAndButtons) {
    ControlData::mLevelMax = 45;
    r.openLevel(45);
    r.d.frames(1);
    r.winAndWaitForPanel();
    expectOnScreen("winCard");
    for (const char* part :
         {"winStar0", "winStar1", "winStar2", "mTextWonLevel", "buttonHome", "buttonNext"})
        expectInside(part, "winCard");
    // The middle star stands for the row against the text and buttons; the three stars are
    // compared with each other separately.
    expectApart({"winStar1", "mTextWonLevel", "buttonHome", "buttonNext"});
    expectApart({"winStar0", "winStar1", "winStar2"});
    expectTextFits("winTitle", "Level complete");
    expectTextFits("winTitle", SceneEnd::TEXT_ALL_SOLVED);
    expectTextFits("mTextWonLevel", "Level 45");
    EXPECT_LE(rectOf("winCard").y + rectOf("winCard").h, GetParam().height - 100 * scale())
        << "the panel runs into the banner strip";
    screenshot("level-end");
}

TEST_P(FrameLayout, RatingScreenFitsItsStarsAndTexts) {
    ASSERT_TRUE(r.d.open("SceneRate"));
    r.d.seconds(1);
    expectOnScreen("ratePanel");
    std::vector<std::string> stars;
    for (int i = 0; i < 5; ++i) {
        stars.push_back("btnStar" + std::to_string(i));
        expectInside(stars.back(), "ratePanel");
    }
    // With the cancel button the list has six names, so expectApart compares 15 pairs.
    stars.push_back("btnCancel");
    expectApart(stars);
    expectInside("btnCancel", "ratePanel");
    expectTextFits("mText", r.text("mText"));
    expectTextFits("mText", "Thank you very much!");
    expectTextFits("mTextButton", "LATER");
    expectTextFits("mTextButton", "CLOSE");
    expectTextFits("rateTitle", r.text("rateTitle"));
    screenshot("rate-screen");
}

// The pictures behind the shared screens reach every edge and keep their drawn proportions.
TEST_P(FrameLayout, BackgroundsCoverTheWholeScreenUndistorted) {
    const struct {
        const char* scene;
        const char* background;
        float aspect;
    } screens[] = {{"LoadScene", "loadBackground", 1600 / 720.0f},
                   {"MapsLevel", "mapBackground", 1600 / 720.0f},
                   {"SceneRate", "rateBackground", 1280 / 720.0f}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.scene);
        ASSERT_TRUE(r.d.open(s.scene));
        eng::RectF q = rectOf(s.background);
        // The bounds are one-sided because a picture may run past the screen. At 1280x960, a
        // 1600:720 picture must be about 2133 wide to reach the full height without being
        // stretched.
        EXPECT_LE(q.x, 0.5f);
        EXPECT_LE(q.y, 0.5f);
        EXPECT_GE(q.x + q.w, GetParam().width - 0.5f);
        EXPECT_GE(q.y + q.h, GetParam().height - 0.5f);
        EXPECT_NEAR(q.w / q.h, s.aspect, 0.01f);
    }
}

// Besides 16:9 there are two 4:3 sizes, where height is plentiful, and two wider ones, where width
// is.
INSTANTIATE_TEST_SUITE_P(Screens, FrameLayout,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1280, 960},
                                           ScreenSize{2048, 1536}, ScreenSize{2340, 1080},
                                           ScreenSize{2560, 1080}),
                         [](const auto& info) { return "Size" + info.param.name(); });

}  // namespace
