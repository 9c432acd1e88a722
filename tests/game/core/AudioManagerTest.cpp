/*
 * Runs the game on an audio device that only keeps a record, and checks the music, the click sound
 * and the two switches that turn them off. Most tests go to the map, which starts the music, tap
 * the switch buttons by name and then compare the device's voices, the button icons and the stored
 * preferences. The audio manager is reached through a static instance that outlives a change of
 * screen, so the last test checks that coming back to the map leaves just one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "support/DataDir.h"
#include "support/Kit.h"

namespace {

// Returns null when no music voice exists, and the last one when there are several, so tests that
// care about doubles count them with playingCount(). The pointer leads into the device's list:
// fetch it again after the game has run on.
const eng::NullAudioDevice::VoiceInfo* music(Driver& d) {
    const eng::NullAudioDevice::VoiceInfo* found = nullptr;
    for (auto& v : d.audio().voices())
        if (v.clip == "music") found = &v;
    return found;
}

std::string icon(Driver& d, const char* name) {
    return d.get<eng::Image>(name)->sprite->path;
}

struct StoredSwitchCase {
    const char* name;
    int mud, muf;  // -1: no key
    bool musicOn, soundOn;
};

class StoredSwitches : public testing::TestWithParam<StoredSwitchCase> {};

TEST_P(StoredSwitches, AreAppliedFromTheMomentTheManagerExists) {
    const StoredSwitchCase& c = GetParam();
    Driver d;
    // The switches are stored before the map opens, so the manager has to pick them up by itself
    // without a tap.
    if (c.mud >= 0) d.prefs().setInt(ControlGames::TEXT_AUDIO_MUSIC, c.mud);
    if (c.muf >= 0) d.prefs().setInt(ControlGames::TEXT_AUDIO_SOUND, c.muf);
    startToMap(d);
    const auto* m = music(d);
    ASSERT_NE(m, nullptr) << "the map starts the music";
    EXPECT_TRUE(m->loop);
    // Music that is off still has its voice and merely plays at volume 0.
    EXPECT_EQ(m->volume, c.musicOn ? 1.0f : 0.0f);
    EXPECT_EQ(ControlAudio::_instance->audioSound->isMuted(), !c.soundOn);
    EXPECT_EQ(icon(d, "btnMusic"), c.musicOn ? "ui/btnMusic" : "ui/btnMusicOff");
    EXPECT_EQ(icon(d, "btnSound"), c.soundOn ? "ui/btnSound" : "ui/btnSoundOff");
}

// Only a stored 1 or a missing key counts as on. The last case would fail if the code merely
// tested for a value other than zero.
INSTANTIATE_TEST_SUITE_P(
    Audio, StoredSwitches,
    testing::Values(StoredSwitchCase{"FreshInstall", -1, -1, true, true},
                    StoredSwitchCase{"MusicStoredOff", 0, 1, false, true},
                    StoredSwitchCase{"SoundStoredOff", 1, 0, true, false},
                    StoredSwitchCase{"OddValuesCountAsOff", 7, 2, false, false}),
    [](const testing::TestParamInfo<StoredSwitchCase>& i) { return i.param.name; });

TEST(Audio, AStoredOddMusicValueTurnsOnAtTheFirstToggle) {
    DataDir dir;
    dir.write(DataDir::kPrefs, R"({"mud": 7})");
    Driver d(inFolder(dir, true));
    startToMap(d);
    // The stored 7 counts as off, so one tap leads to on and stores a plain 1 in its place.
    ASSERT_TRUE(d.tapObject("btnMusic"));
    EXPECT_EQ(ControlAudio::inMusic, 1);
    EXPECT_EQ(music(d)->volume, 1.0f);
    EXPECT_EQ(icon(d, "btnMusic"), "ui/btnMusic");
    // The file held only "mud"; a toggle writes both switches, so "muf" appears with its default
    // of 1.
    EXPECT_EQ(dir.readJson(DataDir::kPrefs), nlohmann::json::parse(R"({"mud": 1, "muf": 1})"));
}

TEST(Audio, TogglingMusicTwiceReturnsToTheStartAndStoresBothSwitchesEachTime) {
    DataDir dir;
    Driver d(inFolder(dir, true));
    startToMap(d);
    // A track stopped and started again would get another voice, so an unchanged handle shows that
    // it played on.
    eng::AudioDevice::Voice track = music(d)->voice;
    ASSERT_TRUE(d.tapObject("btnMusic"));
    EXPECT_EQ(music(d)->volume, 0.0f);
    EXPECT_EQ(icon(d, "btnMusic"), "ui/btnMusicOff");
    EXPECT_EQ(dir.readJson(DataDir::kPrefs), nlohmann::json::parse(R"({"mud": 0, "muf": 1})"));
    ASSERT_TRUE(d.tapObject("btnMusic"));
    EXPECT_EQ(music(d)->volume, 1.0f);
    EXPECT_EQ(icon(d, "btnMusic"), "ui/btnMusic");
    EXPECT_EQ(dir.readJson(DataDir::kPrefs), nlohmann::json::parse(R"({"mud": 1, "muf": 1})"));
    EXPECT_EQ(music(d)->voice, track) << "muting never restarts the track";
    EXPECT_EQ(playingCount(d, "music"), 1);
}

TEST(Audio, TheSwitchButtonsClickWithTheSoundAsItWasBeforeTheToggle) {
    Driver d;
    startToMap(d);
    // Clicks are counted from here, since getting to the map may have made some already. The four
    // taps below bring the total to +1, +1, +1 and +2.
    int before = playedCount(d, "button");
    ASSERT_TRUE(d.tapObject("btnSound"));  // on -> off: clicks first
    EXPECT_EQ(playedCount(d, "button"), before + 1);
    EXPECT_EQ(icon(d, "btnSound"), "ui/btnSoundOff");
    ASSERT_TRUE(d.tapObject("btnMusic"));  // sound is off: silent
    ASSERT_TRUE(d.tapObject("btnSound"));  // off -> on: silent
    EXPECT_EQ(playedCount(d, "button"), before + 1);
    EXPECT_EQ(ControlAudio::inSound, 1);
    ASSERT_TRUE(d.tapObject("btnMusic"));
    EXPECT_EQ(playedCount(d, "button"), before + 2);
}

TEST(Audio, ASecondManagerRemovesItselfAndTheMusicPlaysOnceAcrossScreens) {
    Driver d;
    d.prefs().setInt(levelKey(3), 1);
    startToMap(d);
    ControlAudio* first = ControlAudio::_instance;
    ASSERT_NE(first, nullptr);
    eng::AudioDevice::Voice track = music(d)->voice;
    ASSERT_TRUE(d.tapObject("MapsLevelBtn1"));
    ASSERT_EQ(d.scene(), "GamesScene9");
    EXPECT_EQ(playingCount(d, "music"), 1) << "the music goes on in the level";
    for (int visit = 0; visit < 3; ++visit) {
        d.engine().openScene("MapsLevel");
        // Gives the map's own second manager time to remove itself before the count.
        d.frames(2);
        ASSERT_EQ(d.scene(), "MapsLevel");
        EXPECT_EQ(ControlAudio::_instance, first);
        int managers = 0;
        // The list can still hold destroyed objects, so only live ones count; each match adds 1.
        for (auto* o : d.engine().objects()) managers += o->alive() && o->get<ControlAudio>();
        EXPECT_EQ(managers, 1) << "visit " << visit;
        EXPECT_EQ(playingCount(d, "music"), 1) << "visit " << visit;
        EXPECT_EQ(music(d)->voice, track);
    }
    // The surviving manager still answers the map's switches.
    ASSERT_TRUE(d.tapObject("btnMusic"));
    EXPECT_EQ(music(d)->volume, 0.0f);
}

}  // namespace
