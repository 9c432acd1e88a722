#include "support/LevelRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/Image.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"

namespace fs = std::filesystem;

namespace sequences {

namespace {

DriverOptions withSeed(uint64_t seed) {
    DriverOptions o;
    o.seed = seed;
    return o;
}

}  // namespace

LevelRun::LevelRun(int level, uint64_t seed) : d(withSeed(seed)) {
    for (int l = 1; l < level; ++l) d.prefs().setInt("muh" + std::to_string(l), 5);
    d.prefs().setInt("muh" + std::to_string(level), 1);
    EXPECT_TRUE(d.open("LoadScene"));
    d.frames(25);
    EXPECT_EQ(d.scene(), "MapsLevel");
    tap("MapsLevelBtn" + std::to_string(level));
    d.frames(1);
    EXPECT_EQ(d.scene(), ControlData::sceneOfLevel(level));
    newSounds();
}

std::string LevelRun::sprite(const std::string& imageObject) const {
    eng::Image* i = d.get<eng::Image>(imageObject);
    return i && i->sprite ? i->sprite->path : "(no image " + imageObject + ")";
}

std::vector<std::string> LevelRun::newSounds() {
    auto& all = d.audio().played();
    std::vector<std::string> fresh(all.begin() + std::ptrdiff_t(std::min(heard_, all.size())),
                                   all.end());
    heard_ = all.size();
    return fresh;
}

int LevelRun::status() const {
    return ControlGames::inStatus;
}

bool LevelRun::won() const {
    return ControlGames::inStatus == ControlGames::GAMES_WIN;
}

void LevelRun::holdInPause() {
    ControlGames::inStatus = ControlGames::GAMES_PAUSE;
    d.engine().setTimeScale(0.02f);
}

void LevelRun::releasePause() {
    ControlGames::inStatus = ControlGames::GAMES_PLAY;
    d.engine().setTimeScale(1);
}

bool openPatched(Driver& d, const std::string& scene, const std::vector<Patch>& patches) {
    fs::path dir = writePatchedCopy(std::string(QZ_SOURCE_ASSETS) + "/scenes/" + scene + ".json",
                                    scene, patches);
    if (dir.empty()) return false;
    d.engine().resources().addSceneDir(dir.string());
    bool opened = d.open(scene);
    fs::remove_all(dir);
    return opened;
}

}  // namespace sequences
