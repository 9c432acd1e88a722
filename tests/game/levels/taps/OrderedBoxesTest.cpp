/*
 * Checks boxes that must be touched in the order of their places, each sliding three units to the
 * right when its turn comes. The place whose turn it is lives in the static
 * ControlGames::inButton, which goes up as a slide starts, so several boxes can be moving at once.
 * The fixture opens a fresh screen for each test, and the refusal cases check that faulty level
 * data stops the screen from loading with a single clear error.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"
#include "game/levels/taps/ObjectBox.h"
#include "support/PieceRun.h"

namespace {

using J = nlohmann::json;

using Sounds = std::vector<std::string>;

// The fixture holds box0 at (-6, 0), box1 at (-4, 0) and box2 at (-2, 1), places 0, 1, 2.
class OrderedBoxes : public ::testing::Test {
protected:
    // Opening the screen has to bring the counter back to 0. If the 1 stayed, box0 with place 0
    // would be out of turn and the tests that begin with it would fail.
    void SetUp() override {
        // The hot-water level leaves the shared place counter at 1.
        ControlGames::inButton = 1;
        ASSERT_TRUE(run.open("PieceBoxes")) << run.d.loadErrorText();
    }
    eng::Color tint(const std::string& box) { return run.object(box).get<eng::Image>()->color; }
    // A box counts as touchable while it has at least one collider, so a finished box must have
    // none left.
    bool touchable(const std::string& box) {
        return !run.object(box).getAll<eng::Collider>().empty();
    }
    PieceRun run;
};

TEST_F(OrderedBoxes, ABoxOutOfTurnDoesNothingAndSoundsNothing) {
    eng::Color before = tint("box1");
    run.tap("box1");
    EXPECT_EQ(run.at("box1").x, -4);
    EXPECT_EQ(tint("box1").r, before.r);
    EXPECT_EQ(tint("box1").b, before.b);
    EXPECT_TRUE(touchable("box1"));
    EXPECT_EQ(ControlGames::inButton, 0);
    EXPECT_EQ(run.newSounds(), Sounds{});
}

TEST_F(OrderedBoxes, TheBoxInTurnSlidesThreeRightInHalfASecondAndEndsWhiteAndUntouchable) {
    run.d.input().down(run.d.input().centreOnScreen(run.object("box0")));
    // Fifteen frames are 0.25 s, half of the 0.5 s slide, so the box has covered 1.5 of its 3
    // units and stands at -4.5.
    run.d.frames(15);  // the touch frame moves it too
    EXPECT_NEAR(run.at("box0").x, -6 + 1.5, 1e-3);
    // That makes 31 frames, one more than the slide needs, so a box that overshot its end point
    // would be caught here.
    run.d.frames(16);
    EXPECT_EQ(run.at("box0").x, -3);  // lands on its end point, not past it
    run.d.frames(30);
    EXPECT_EQ(run.at("box0").x, -3);
    eng::Color c = tint("box0");
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_FALSE(touchable("box0"));
    EXPECT_EQ(ControlGames::inButton, 1);
    EXPECT_EQ(run.newSounds(), Sounds{});
}

TEST_F(OrderedBoxes, TheNextBoxTakesATouchWhileTheFirstStillSlides) {
    run.tap("box0");
    ASSERT_TRUE(run.object("box0").get<ObjectBox>()->sliding());
    run.tap("box1");
    EXPECT_TRUE(run.object("box0").get<ObjectBox>()->sliding());
    EXPECT_TRUE(run.object("box1").get<ObjectBox>()->sliding());
    // Both touches have counted although neither slide is over, so the counter cannot be waiting
    // for a slide to end.
    EXPECT_EQ(ControlGames::inButton, 2);
}

TEST_F(OrderedBoxes, ABoxAboveTheFloorLineDropsToItWhenItStartsSliding) {
    // box2 has place 2, so the two boxes before it must be touched first or its own touch would be
    // ignored.
    run.tap("box0");
    run.tap("box1");
    ASSERT_EQ(run.at("box2").y, 1);
    run.tap("box2");
    // The drop happens at once with the touch, whereas x still has to slide from -2 to 1.
    EXPECT_EQ(run.at("box2").y, 0);
    run.d.seconds(1);
    EXPECT_EQ(run.at("box2").x, 1);
    EXPECT_EQ(run.at("box2").y, 0);
}

TEST_F(OrderedBoxes, TouchesOutsidePlayAreIgnoredButASlideUnderWayFinishes) {
    run.tap("box0");
    run.setStatus(ControlGames::GAMES_PAUSE);
    run.tap("box1");
    EXPECT_FALSE(run.object("box1").get<ObjectBox>()->sliding());
    EXPECT_EQ(ControlGames::inButton, 1);
    // The status is still paused during this second, which is what shows that a started slide does
    // not depend on play.
    run.d.seconds(1);
    EXPECT_EQ(run.at("box0").x, -3);
    for (int status : {ControlGames::GAMES_WIN, ControlGames::GAMES_LOSE}) {
        run.setStatus(status);
        run.tap("box1");
        EXPECT_EQ(run.at("box1").x, -4) << "status " << status;
    }
}

// A set of changes to the screen and the one error they must cause. The error is expected on box1
// unless a case names another object, as the controller case does with box0.
struct BoxRefusal {
    const char* name;
    std::vector<Patch> patches;
    const char* field;
    const char* says;
    const char* object = "box1";
};

class BoxRefusals : public ::testing::TestWithParam<BoxRefusal> {};

TEST_P(BoxRefusals, TheScreenDoesNotLoadAndTheErrorNamesTheField) {
    PieceRun run;
    EXPECT_FALSE(run.open("PieceBoxes", GetParam().patches));
    EXPECT_TRUE(run.d.loadErrorAt(GetParam().object, GetParam().field, GetParam().says))
        << run.d.loadErrorText();
    // Exactly one entry: a fault must not bring further errors with it, nor be repeated for each
    // box.
    EXPECT_EQ(run.d.engine().loadErrors().size(), 1u) << run.d.loadErrorText();
}

INSTANTIATE_TEST_SUITE_P(
    LevelData, BoxRefusals,
    ::testing::Values(
        BoxRefusal{"NoPlace", {{"box1", "ObjectBox", "inButton", nullptr}}, "inButton", "required"},
        BoxRefusal{"NegativePlace", {{"box1", "ObjectBox", "inButton", -1}}, "inButton", "-1"},
        BoxRefusal{"NoTouchArea", {{"box1", "BoxCollider", "touchable", false}}, "", "touch area"},
        BoxRefusal{"AControllerThatLeavesTheCounter",
                   {{"PieceBoxes", "", "components", J::array({{{"type", "GameScene1"}}})}},
                   "",
                   "GamesScene8",
                   "box0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
