/*
 * Opens puzzle screens in the state a player would find them in, and lines tests up with the
 * physics steps.
 */
#include "support/PhysicsRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "support/BlockScreen.h"

namespace physics_levels {

DriverOptions options(int width, int height) {
    return blockOptions(width, height);
}

bool openScreen(Driver& d, const std::string& name, const std::vector<Patch>& patches) {
    // A level screen is met after the level map, which brings the audio manager along.
    if (name.rfind("GamesScene", 0) == 0) {
        if (!ControlAudio::_instance && !d.open("MapsLevel")) return false;
        // Finds the level number by searching for the screen's name; when no level uses it, mLevel
        // keeps its value.
        for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level)
            if (ControlData::sceneOfLevel(level) == name) ControlData::mLevel = level;
    }
    return openPatched(d, name, patches);
}

int countPlayed(Driver& d, size_t mark, const std::string& clip) {
    auto p = playedSince(d, mark);
    return int(std::count(p.begin(), p.end(), clip));
}

void untilAFrameWithoutStep(Driver& d) {
    const float frame = 1.0f / 60.0f, step = eng::PhysicsWorld::kStepSeconds;
    for (int i = 0; i < 12; ++i) {
        // Adds the scaled time of the coming frame to what the physics still owes. Only a sum
        // clearly below one step ends the wait: the 1e-4 margin keeps a borderline sum, which
        // rounding could tip either way, from passing as a frame without a step.
        float owed = d.engine().physics().pendingSeconds() + frame * d.engine().timeScale();
        if (owed < step - 1e-4f) return;
        d.frames(1);
    }
    ADD_FAILURE() << "every frame stepped the physics";
}

}  // namespace physics_levels
