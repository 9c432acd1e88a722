#pragma once
#include <string>
#include <vector>

#include "engine/automation/PlayerInput.h"
#include "engine/core/Math.h"
#include "support/Driver.h"

// One finger placed by play-field positions, each step followed by one frame, as a player's
// finger moving over the pieces of the field.
class WorldFinger {
public:
    explicit WorldFinger(Driver& d) : d_(d) {}
    void down(eng::Vec3 world) { step(&eng::PlayerInput::down, world); }
    void move(eng::Vec3 world) { step(&eng::PlayerInput::move, world); }
    void up(eng::Vec3 world) { step(&eng::PlayerInput::up, world); }
    // Let go somewhere off the window, as a mouse released outside it.
    void upOutside() {
        d_.input().up({-80, -80});
        d_.frames(1);
    }

private:
    void step(void (eng::PlayerInput::*what)(eng::Vec2), eng::Vec3 world) {
        (d_.input().*what)(d_.engine().worldToScreen(world));
        d_.frames(1);
    }
    Driver& d_;
};
