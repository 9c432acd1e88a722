/*
 * Drives a turning card through its button and checks the turn frame by frame. Each test opens the
 * MovePieces screen through a Table, presses at the card's position, steps the driver and then
 * reads the card's phase, sprite and scale. Phases 0 and 3 count as rest, 1 and 2 as the two
 * halves of a turn. The game status is shared static state, so tests that change it do so after
 * their Table has opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"
#include "game/levels/taps/Object37.h"
#include "support/Kit.h"
#include "support/PieceRun.h"
#include "support/WorldFinger.h"

namespace {

constexpr int kPlay = ControlGames::GAMES_PLAY;
constexpr eng::Vec3 kCard{4, 2, 0};  // the fixture's card and its button

struct Table {
    PieceRun run;
    // Members initialise in declaration order: `run` has to come before `d`, and `d` before
    // `finger`.
    Driver& d = run.d;
    WorldFinger finger{d};
    Table() { EXPECT_TRUE(run.open("MovePieces")); }
    Object37& card() { return *d.get<Object37>("card"); }
    std::string face() {
        auto* img = d.get<eng::Image>("card");
        // A missing image or sprite reads as "none", so a comparison fails instead of
        // dereferencing null.
        return img && img->sprite ? img->sprite->path : "none";
    }
    eng::Vec3 scale() { return d.find("card")->scale(); }
    void tap() {
        finger.down(kCard);
        finger.up(kCard);
    }
    // Frames until the card is at rest again; -1 when it never comes to rest within `limit`.
    int framesToRest(int limit = 200) {
        // Steps before it looks, so the result is at least 1, and callers can test for failure
        // with "greater than 0".
        for (int f = 1; f <= limit; ++f) {
            d.frames(1);
            if (card().phase() == 0 || card().phase() == 3) return f;
        }
        return -1;
    }
};

TEST(CardFlip, HalfATurnShowsTheOtherFaceAtHalfASecondAndFullWidthAtOne) {
    Table t;
    EXPECT_EQ(t.face(), Object37::kFace1);
    t.run.newSounds();
    t.tap();  // the press begins on the release frame
    EXPECT_EQ(t.run.newSounds(), std::vector<std::string>{"number"});
    int toFace = 0;
    while (t.face() != Object37::kFace0 && toFace < 60) t.d.frames(1), ++toFace;
    // The added 1 is the release frame, on which the turn already runs: 29 counted frames make 30,
    // or 0.5 s at 60 frames a second.
    EXPECT_NEAR(toFace + 1, 30, 1) << "the face changes at 0.5 s (a frame either way)";
    EXPECT_EQ(t.card().phase(), 2);
    EXPECT_EQ(t.scale().z, 0) << "depth scale 0 while it turns";
    int toRest = t.framesToRest();
    EXPECT_NEAR(toFace + 1 + toRest, 60, 1) << "the whole turn takes 1 s";
    EXPECT_EQ(t.card().phase(), 3);
    EXPECT_EQ(t.scale().x, 1) << "every turn ends at full width";
    EXPECT_EQ(t.card().width(), 1);
}

TEST(CardFlip, TheFacesAlternateTurnByTurn) {
    Table t;
    std::vector<std::string> faces;
    for (int turn = 0; turn < 3; ++turn) {
        t.tap();
        ASSERT_GT(t.framesToRest(), 0);
        faces.push_back(t.face());
        EXPECT_EQ(t.scale().x, 1);
    }
    EXPECT_EQ(faces,
              (std::vector<std::string>{Object37::kFace0, Object37::kFace1, Object37::kFace0}));
    EXPECT_EQ(t.card().phase(), 3);
}

TEST(CardFlip, TapsMidTurnPausedOrWonAreSilentAndChangeNothing) {
    Table t;
    t.tap();
    t.d.frames(10);
    // Drops the first tap's sound, so the check at the end hears only the refused taps.
    t.run.newSounds();
    int phase = t.card().phase();
    t.tap();
    EXPECT_EQ(t.card().phase(), phase) << "mid-turn";
    // The turn is run out first, so that in the loop below only the status can refuse a tap.
    ASSERT_GT(t.framesToRest(), 0);
    for (int status :
         {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN, ControlGames::GAMES_LOSE}) {
        ControlGames::inStatus = status;
        t.tap();
        // A turn takes about 60 frames, so one wrongly begun would still be away from phase 3
        // after five.
        t.d.frames(5);
        EXPECT_EQ(t.card().phase(), 3) << "status " << status;
    }
    EXPECT_TRUE(t.run.newSounds().empty());
}

TEST(CardFlip, ATurnUnderWayEndsInEveryStatus) {
    for (int status :
         {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN, ControlGames::GAMES_LOSE}) {
        Table t;
        t.tap();
        t.d.frames(5);
        // Set five frames in, so nearly all of the turn runs outside play.
        ControlGames::inStatus = status;
        EXPECT_GT(t.framesToRest(), 0) << "status " << status;
        EXPECT_EQ(t.face(), Object37::kFace0);
        EXPECT_EQ(t.scale().x, 1);
    }
}

TEST(CardFlip, AFingerHeldOnItsButtonAcrossTheEndOfATurnLeavesItFullWidth) {
    Table t;
    t.tap();
    t.d.frames(20);
    t.finger.down(kCard);  // the button shrinks itself, not the card
    // 20 and 60 frames together pass the turn's end while the finger is still down.
    t.d.frames(60);
    EXPECT_EQ(t.card().phase(), 3);
    EXPECT_EQ(t.scale().x, 1);
    t.finger.up(kCard);  // a press like any other: the next turn begins
    EXPECT_EQ(t.d.find("buttonGames")->scale().x, 1);
    ASSERT_GT(t.framesToRest(), 0);
    EXPECT_EQ(t.scale().x, 1);
}

TEST(CardFlip, AtNoWidthItIsDrawnAndItsButtonStillAnswers) {
    Table t;
    t.tap();
    ASSERT_TRUE(framesUntil(
        t.d, [&] { return t.card().phase() != 1; }, 60, "the turn's second half"));
    ASSERT_EQ(t.card().phase(), 2);
    t.d.find("card")->setScale({0, 1, 0});  // the very edge of the turn
    auto png = std::filesystem::temp_directory_path() / "quizzlo-card-edge.png";
    EXPECT_TRUE(t.d.engine().screenshot(png.string()));
    std::filesystem::remove(png);
    t.finger.down(kCard);
    EXPECT_TRUE(t.d.find("buttonGames")->get<eng::Button>()->pressed());
    t.finger.up(kCard);
    ASSERT_GT(t.framesToRest(), 0);
    EXPECT_EQ(t.scale().x, 1);
    EXPECT_EQ(ControlGames::inStatus, kPlay);
}

}  // namespace
