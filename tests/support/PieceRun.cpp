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

bool PieceRun::open(const std::string& screen, const std::vector<Patch>& patches) {
    heard_ = d.audio().played().size();
    return openPatched(d, screen, patches);
}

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
    const auto& all = d.audio().played();
    std::vector<std::string> out;
    for (size_t i = heard_; i < all.size(); ++i)
        if (all[i] != "music") out.push_back(all[i]);
    heard_ = all.size();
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
