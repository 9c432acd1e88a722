/*
 * Checks the short shake and red flash that showResetFeedback gives an object, using the garland,
 * its bulb and the row of the BlockReset screen. The tests note or set a place and a colour, start
 * the reaction, step frames and compare once ResetShake::kSeconds has run out. The reaction
 * borrows both values from the puzzle, so it must give them back exactly, yet leave alone what the
 * puzzle changed in the meantime.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/levels/common/ResetFeedback.h"
#include "game/levels/common/ResetShake.h"
#include "support/BlockScreen.h"

namespace {

eng::Color colorOf(Driver& d, const std::string& name) {
    return d.get<eng::Image>(name)->color;
}

// Exact, with no tolerance, so a shake that ends a rounding error away from its start is caught
// before repeated resets add up.
bool samePlace(eng::Vec3 a, eng::Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The reaction is seen in world and interface space alike, on a running or a stopped clock
// (a panel or an ad over the puzzle, a won level), and leaves everything as it found it.
TEST(ResetFeedback, ShakesAndFlashesThenLeavesTheObjectAsItWas) {
    // The garland's colour is read from bulb, another object, while row carries its own Image, so
    // the flash has to reach both arrangements.
    struct Case {
        const char* object;
        const char* image;
        float timeScale;
    } cases[] = {
        {"garland", "bulb", 1}, {"garland", "bulb", 0}, {"row", "row", 1}, {"row", "row", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " at time scale " + std::to_string(c.timeScale));
        Driver d(blockOptions());
        ASSERT_TRUE(openBlock(d, "BlockReset"));
        d.engine().setTimeScale(c.timeScale);
        eng::GameObject& what = *d.find(c.object);
        eng::Vec3 place = what.position();
        eng::Color colour = colorOf(d, c.image);
        size_t sounds = d.audio().played().size();

        showResetFeedback(what);
        // Gathered over 12 frames, since a swinging object may pass through its resting place in
        // any one of them.
        bool moved = false, redder = false;
        for (int i = 0; i < 12; ++i) {
            d.frames(1);
            moved = moved || !samePlace(what.position(), place);
            eng::Color now = colorOf(d, c.image);
            redder = redder || (now.r >= colour.r && now.g < colour.g && now.b < colour.b);
            // The shake is sideways only, and the flash leaves alpha alone.
            EXPECT_EQ(what.position().y, place.y);
            EXPECT_EQ(now.a, colour.a);
        }
        EXPECT_TRUE(moved);
        EXPECT_TRUE(redder);

        // The 12 frames already spent come on top, so this ends past kSeconds. It must hold at
        // time scale 0 too, so the reaction cannot depend on the scaled clock.
        d.seconds(ResetShake::kSeconds);
        EXPECT_TRUE(samePlace(what.position(), place));
        EXPECT_EQ(colorOf(d, c.image), colour);
        EXPECT_EQ(what.get<ResetShake>(), nullptr);
        EXPECT_EQ(d.audio().played().size(), sounds);
    }
}

// A reset usually moves or recolours things right after it calls for the reaction, and the
// player may press again while it plays: the reaction must not undo those changes.
TEST(ResetFeedback, KeepsWhatThePuzzleChangesWhileItPlays) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockReset"));
    eng::GameObject& garland = *d.find("garland");
    showResetFeedback(garland);
    d.frames(3);
    eng::Color lit{250, 220, 60, 255};
    d.get<eng::Image>("bulb")->color = lit;
    eng::Vec3 moved{-2, 1, 0};
    garland.setPosition(moved);
    d.seconds(ResetShake::kSeconds + 0.1);
    EXPECT_EQ(colorOf(d, "bulb"), lit);
    EXPECT_TRUE(samePlace(garland.position(), moved));
}

TEST(ResetFeedback, ASecondResetStartsOverFromTheRestingPlace) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockReset"));
    eng::GameObject& garland = *d.find("garland");
    eng::Vec3 place = garland.position();
    eng::Color colour = colorOf(d, "bulb");
    showResetFeedback(garland);
    // Each call arrives one frame into a shake. Taking the shifted position as the resting one
    // would make the error pile up and fail the exact comparison.
    for (int i = 0; i < 3; ++i) {
        d.frames(1);
        showResetFeedback(garland);
    }
    d.seconds(ResetShake::kSeconds + 0.1);
    EXPECT_TRUE(samePlace(garland.position(), place));
    EXPECT_EQ(colorOf(d, "bulb"), colour);
}

TEST(ResetFeedback, EndsQuietlyWhenWhatItShakesIsRemovedOrHidden) {
    Driver d(blockOptions());
    ASSERT_TRUE(openBlock(d, "BlockReset"));
    showResetFeedback(*d.find("garland"));
    d.frames(2);
    // The bulb goes first, so the flash has to run on without its image before the shaken object
    // disappears as well.
    d.engine().destroy(d.find("bulb"));
    d.frames(2);
    d.engine().destroy(d.find("garland"));
    d.seconds(ResetShake::kSeconds);
    EXPECT_EQ(d.find("garland"), nullptr);

    eng::GameObject& row = *d.find("row");
    eng::Vec3 place = row.position();
    eng::Color colour = colorOf(d, "row");
    showResetFeedback(row);
    d.frames(2);
    // No frame runs after this, so place and colour must be restored within setActive itself.
    row.setActive(false);
    EXPECT_TRUE(samePlace(row.position(), place));
    EXPECT_EQ(colorOf(d, "row"), colour);
}

}  // namespace
