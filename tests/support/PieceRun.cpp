/*
 * Drives one screen, opened directly or through the level map, and tracks how far into the
 * driver's list of played clips the test has already listened.
 */
#include "support/PieceRun.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "support/Kit.h"

namespace {
DriverOptions pieceOptions(uint64_t seed) {
    DriverOptions o;
    o.sceneDirs = {QZ_TEST_FIXTURES};
    o.seed = seed;
    return o;
}
}  // namespace

PieceRun::PieceRun(uint64_t seed) : d(pieceOptions(seed)) {}

PieceRun::PieceRun(const DriverOptions& options, bool hearMusic)
    : d(options), hearMusic_(hearMusic) {}

bool PieceRun::open(const std::string& screen, const std::vector<Patch>& patches) {
    // Marked before the screen opens, so clips played while it opens count as new.
    heard_ = d.audio().played().size();
    return openPatched(d, screen, patches);
}

// The order matters: the patched copy and the stored progress must be in place before the map
// comes up and its button is pressed. The closing newSounds call throws away what was heard on the
// way, so the test's first call reports only later clips.
bool PieceRun::openFromMap(int level, const std::vector<Patch>& patches) {
    const std::string screen = ControlData::sceneOfLevel(level);
    if (!::addPatchedCopy(d, screen, patches)) return false;
    reachLevels(d, level - 1, ControlGames::LEVEL_WIN);
    d.prefs().setInt(levelKey(level), ControlGames::LEVEL_PLAY);
    if (!startToMap(d)) return false;
    if (!d.tapObject("MapsLevelBtn" + std::to_string(level))) return false;
    d.frames(1);
    newSounds();
    return d.scene() == screen;
}

std::vector<std::string> PieceRun::newSounds() {
    std::vector<std::string> out = playedSince(d, heard_);
    // The mark moves past the music as well, so clips left out here do not turn up in a later
    // call.
    heard_ = soundMark(d);
    if (!hearMusic_) std::erase(out, "music");
    return out;
}

eng::GameObject& PieceRun::object(const std::string& name) {
    eng::GameObject* o = d.find(name);
    if (!o) throw std::runtime_error("no object " + name + " on " + d.scene());
    return *o;
}

int PieceRun::status() const {
    return ControlGames::inStatus;
}

void PieceRun::setStatus(int status) {
    ControlGames::inStatus = status;
}
