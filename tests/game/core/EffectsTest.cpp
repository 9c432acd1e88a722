/*
 * Plays level screens and checks what a touch, a win and a loss set off. ControlObject holds three
 * templates, loaded when a level screen opens: one is spawned by a touch while the status is
 * GAMES_PLAY, the others by bornEffectWins() and bornEffectLose(). Both of those set the status,
 * play a sound and spawn their mark, and the win then also records the level and moves on to the
 * next. Status, level and templates are statics that the tests set directly, often after opening
 * the screen because opening it changes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/core/PlayerCharacter.h"
#include "support/DataDir.h"
#include "support/Kit.h"

namespace {

// A level character that writes down the game's state at the moment the win reaches it.
class WinWitness : public eng::Behaviour, public PlayerCharacter {
public:
    // The -1 marks a value never written, so a character that was not told cannot pass for one
    // that saw zeros.
    int calls = 0, status = -1, level = -1, storedStatus = -1;
    void setWinForGames() override {
        ++calls;
        status = ControlGames::inStatus;
        level = ControlData::mLevel;
        // Looks up the level read just above, so it shows whether the win was recorded before or
        // after this call.
        storedStatus = ControlData::getLevelStatus(level);
    }
};

DriverOptions fixtures(bool sounds = false) {
    DriverOptions o = withFixtures({}, "screens");
    o.loadSounds = sounds;
    // The fixture screens name this class, so it has to be registered before one of them is
    // opened.
    o.extraClasses = [](eng::ClassRegistry& r) { r.add<WinWitness>("WinWitness"); };
    return o;
}

// From a fresh install through the map into level 1, as a player gets there.
void playLevel1(Driver& d) {
    startToMap(d);
    d.tapObject("MapsLevelBtn1");
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(d.scene(), "GamesScene9");
}

TEST(Effects, TemplatesAreLoadedOnTheFirstLevelScreenAndKeptOverTheNext) {
    Driver d(quiet());
    startToMap(d);
    EXPECT_EQ(ControlObject::mTouch, nullptr) << "the map is not a level screen";
    ASSERT_TRUE(d.open("GamesScene9"));
    ASSERT_NE(ControlObject::mTouch, nullptr);
    ASSERT_NE(ControlObject::mWin, nullptr);
    ASSERT_NE(ControlObject::mLose, nullptr);
    EXPECT_EQ(ControlObject::mTouch->path, "Prefabs/StarExplosion");
    EXPECT_EQ(ControlObject::mWin->path, "Prefabs/GameWins");
    EXPECT_EQ(ControlObject::mLose->path, "Prefabs/GameLose");
    // A template already present is not loaded again, whatever it holds.
    const eng::Prefab* stand = ControlObject::mLose;
    // With the loss mark in the place of the touch burst, a tap shows which template is held:
    // after a reload it would spawn StarExplosion instead of GameLose.
    ControlObject::mTouch = stand;
    // A screen whose only burst is the controller's (the ball levels add their own).
    ASSERT_TRUE(d.open("GamesScene12"));
    EXPECT_EQ(ControlObject::mTouch, stand);
    d.tap(1000, 300);  // beside the traffic light, on nothing
    EXPECT_EQ(named(d, "StarExplosion").size(), 0u);
    EXPECT_EQ(named(d, "GameLose").size(), 1u);
}

TEST(Effects, ATouchWhilePlayingBurstsWhereTheFingerLandsAndTheBurstEndsByItself) {
    Driver d(quiet());
    ASSERT_TRUE(d.open("GamesScene9"));
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_PLAY);
    d.press(960, 180);
    auto bursts = named(d, "StarExplosion");
    ASSERT_EQ(bursts.size(), 1u);
    eng::Vec3 at = bursts[0]->worldPosition();
    // The same press point, taken through the engine's own conversion to world units, is where the
    // burst has to be.
    eng::Vec3 want = d.engine().screenToWorld(d.input().referenceToScreen({960, 180}));
    EXPECT_NEAR(at.x, want.x, 1e-4);
    EXPECT_NEAR(at.y, want.y, 1e-4);
    // The point lies 960 - 640 = 320 pixels right of the centre, and 320 / 72 is about 4.44 units.
    EXPECT_NEAR(at.x, 320.0f / 72.0f, 1e-3) << "72 pixels a unit at 1280x720";
    // The finger stays down for ten frames, then moves and lifts, so a burst made per frame or per
    // move would raise the count.
    d.frames(10);
    d.input().move(d.input().referenceToScreen({700, 300}));
    d.frames(1);
    d.release(700, 300);
    EXPECT_EQ(named(d, "StarExplosion").size(), 1u) << "holding, moving and lifting add none";
    d.tap(300, 500);
    // The first burst is still running, so the new one makes two.
    EXPECT_EQ(named(d, "StarExplosion").size(), 2u);
    d.seconds(1.5);
    EXPECT_TRUE(named(d, "StarExplosion").empty());
}

// A press on a header button bursts inside the button, so the panel the press opens, drawn
// after the header, covers the burst instead of the burst standing over the dimmed panel.
TEST(Effects, APressOnAnInterfaceControlBurstsInThatControlsLayer) {
    Driver d(quiet());
    ASSERT_TRUE(d.open("GamesScene9"));
    for (const char* control : {"buttonMenu", "buttonSkip"}) {
        SCOPED_TRACE(control);
        eng::GameObject* button = d.shown(control);
        ASSERT_NE(button, nullptr);
        eng::Vec2 at = d.input().centreOnScreen(*button);
        d.input().down(at);
        d.frames(1);
        auto bursts = named(d, "StarExplosion");
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->space(), eng::Space::Ui);
        EXPECT_EQ(bursts[0]->parent(), button);
        // Converts the burst's place back to screen pixels, where it must be within half a pixel
        // of the finger.
        eng::Vec2 drawnAt =
            d.engine().view().toScreen(eng::Space::Ui, bursts[0]->worldPosition().xy());
        EXPECT_NEAR(drawnAt.x, at.x, 0.5);
        EXPECT_NEAR(drawnAt.y, at.y, 0.5);
        // The finger is still down while the burst runs out, so it is time and not the release
        // that ends it.
        d.seconds(1.5);
        EXPECT_TRUE(named(d, "StarExplosion").empty());
        d.input().up({640, 700});  // let go away from the button, pressing nothing
        d.frames(1);
    }
}

TEST(Effects, NoBurstUnlessPlaying) {
    for (int status : {ControlGames::GAMES_PAUSE, ControlGames::GAMES_WIN, ControlGames::GAMES_LOSE,
                       ControlGames::GAMES_BEGIN}) {
        Driver d(quiet());
        ASSERT_TRUE(d.open("GamesScene9"));
        // Set after opening, because opening a level screen puts the status back to GAMES_PLAY.
        ControlGames::inStatus = status;
        d.tap(640, 360);
        EXPECT_TRUE(named(d, "StarExplosion").empty()) << "status " << status;
    }
}

TEST(Effects, OpeningALevelScreenStartsPlayAfterAWinOrALoss) {
    Driver d(quiet());
    for (int status : {ControlGames::GAMES_WIN, ControlGames::GAMES_LOSE}) {
        ControlGames::inStatus = status;
        ASSERT_TRUE(d.open("GamesScene2"));
        EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_PLAY);
    }
}

TEST(Effects, GamesScene8ClearsTheSharedButtonCounterAndTheOthersLeaveIt) {
    Driver d(fixtures());
    // The screen that leaves the counter alone comes first; after the one that clears it, a 0
    // would prove nothing.
    ControlGames::inButton = 1;
    ASSERT_TRUE(d.open("GamesScene9"));
    EXPECT_EQ(ControlGames::inButton, 1);
    ASSERT_TRUE(d.open("FlowScene8"));
    EXPECT_EQ(ControlGames::inButton, 0);
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_PLAY);
}

TEST(Effects, AWinWithoutACharacterSoundsCelebratesAndRecords) {
    Driver d;
    playLevel1(d);
    // Level 1 is current, so the win marks 1 as won, opens 2 for play and moves both the current
    // and the highest level from 1 to 2.
    ControlObject::bornEffectWins();
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_WIN);
    EXPECT_EQ(d.audio().played().back(), "pass");
    auto wins = named(d, "GameWins");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0]->worldPosition().x, 0.0f);
    EXPECT_EQ(wins[0]->worldPosition().y, 0.0f);
    // The celebration stands at the world's origin with no parent, so it belongs to no object of
    // the level.
    EXPECT_EQ(wins[0]->parent(), nullptr);
    EXPECT_EQ(ControlData::getLevelStatus(1), ControlGames::LEVEL_WIN);
    EXPECT_EQ(ControlData::getLevelStatus(2), ControlGames::LEVEL_PLAY);
    EXPECT_EQ(ControlData::mLevel, 2);
    EXPECT_EQ(ControlData::mLevelMax, 2);
    d.tap(640, 360);
    EXPECT_TRUE(named(d, "StarExplosion").empty()) << "a won level takes no more touches";
    // Long enough for the whole celebration to end, its confetti included.
    d.seconds(4);
    EXPECT_TRUE(named(d, "GameWins").empty());
    EXPECT_TRUE(named(d, "confettiLeft").empty());
}

// What the effects spawn is the template they hold, not whatever its path would load now.
TEST(Effects, TheLossAndTheWinSpawnTheTemplatesTheyHold) {
    // The path is made up and the content is just a name, so an object called "held" can come only
    // from this template and not from loading the path.
    const eng::Prefab held{
        "Prefabs/NotOnDisk", "NotOnDisk.json",
        std::make_shared<const nlohmann::json>(nlohmann::json{{"name", "held"}})};
    Driver d;
    playLevel1(d);
    // Replaced after the level has opened, when the real templates are already in place.
    ControlObject::mLose = &held;
    ControlObject::bornEffectLose();
    EXPECT_EQ(named(d, "held").size(), 1u);
    EXPECT_TRUE(named(d, "GameLose").empty());
    ControlObject::mWin = &held;
    ControlObject::bornEffectWins();
    // No frame has run since the loss, so its mark is still there and the win adds the second.
    EXPECT_EQ(named(d, "held").size(), 2u);
    EXPECT_TRUE(named(d, "GameWins").empty());
}

TEST(Effects, TheWinTellsTheFirstCharacterAfterTheStatusAndBeforeTheRecord) {
    Driver d(fixtures());
    // Starting from 3 rather than 1 keeps the level the character sees apart from a default.
    ControlData::mLevel = 3;
    ControlData::mLevelMax = 3;
    ASSERT_TRUE(d.open("FlowPlayerLevel"));
    ControlObject::bornEffectWins();
    auto* first = d.get<WinWitness>("player");
    auto* second = d.get<WinWitness>("secondPlayer");
    EXPECT_EQ(first->calls, 1);
    // Two characters stand in this screen, but only the first is told of the win.
    EXPECT_EQ(second->calls, 0);
    EXPECT_EQ(first->status, ControlGames::GAMES_WIN);
    EXPECT_EQ(first->level, 3) << "the current level had not moved on yet";
    // Nothing has been stored for level 3 at this moment, so it still reads as locked.
    EXPECT_EQ(first->storedStatus, ControlGames::LEVEL_LOCK);
    EXPECT_EQ(ControlData::getLevelStatus(3), ControlGames::LEVEL_WIN);
    EXPECT_EQ(ControlData::mLevel, 4);
}

TEST(Effects, ALoseMarksTheScreenAndStoresNothing) {
    Driver d;
    playLevel1(d);
    ControlObject::bornEffectLose();
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_LOSE);
    EXPECT_EQ(d.audio().played().back(), "wrong");
    auto marks = named(d, "GameLose");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->worldPosition().x, 0.0f);
    EXPECT_EQ(marks[0]->worldPosition().y, 0.0f);
    // The test began with no preferences, so a single key here would mean that the loss, or the
    // way to it, had stored something.
    EXPECT_TRUE(d.prefs().keys().empty());
    EXPECT_EQ(ControlData::mLevel, 1);
    EXPECT_EQ(ControlData::mLevelMax, 1);
    d.seconds(2);
    EXPECT_TRUE(named(d, "GameLose").empty());
    EXPECT_TRUE(named(d, "loseCross").empty());
}

TEST(Effects, WithTheSoundOffTheWinAndLoseAreSilentAndOtherwiseComplete) {
    Driver d;
    // Stored before the game reaches the map, so that the sound is off from the start.
    d.prefs().setInt(ControlGames::TEXT_AUDIO_SOUND, 0);
    playLevel1(d);
    ControlObject::bornEffectLose();
    ControlObject::bornEffectWins();
    // The music does not obey the sound switch, so it is the one clip that may appear; even the
    // tap that opened the level made no click.
    for (auto& clip : d.audio().played()) EXPECT_EQ(clip, "music");
    EXPECT_EQ(named(d, "GameLose").size(), 1u);
    EXPECT_EQ(named(d, "GameWins").size(), 1u);
    EXPECT_EQ(ControlData::getLevelStatus(1), ControlGames::LEVEL_WIN);
}

TEST(Effects, WithoutTemplatesOrAnAudioManagerTheWinStillRecords) {
    Driver d(quiet());
    // Opens the level directly. The map was never visited, so no audio manager exists, as the next
    // line confirms.
    ASSERT_TRUE(d.open("GamesScene9"));
    ASSERT_EQ(ControlAudio::_instance, nullptr);
    // Cleared after opening, since opening a level screen fills in templates that are missing.
    // Both effects then have neither sound nor mark and must still set the status.
    ControlObject::mWin = nullptr;
    ControlObject::mLose = nullptr;
    ControlObject::bornEffectLose();
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_LOSE);
    ControlObject::bornEffectWins();
    EXPECT_EQ(ControlGames::inStatus, ControlGames::GAMES_WIN);
    EXPECT_TRUE(named(d, "GameWins").empty());
    EXPECT_TRUE(named(d, "GameLose").empty());
    // The record does not depend on the effects: level 1 is won and the current level becomes 2,
    // just as with everything in place.
    EXPECT_EQ(ControlData::getLevelStatus(1), ControlGames::LEVEL_WIN);
    EXPECT_EQ(ControlData::mLevel, 2);
}

}  // namespace
