#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Engine;
class GameObject;

// Presses the screen the way a finger does, for scripts and tests. Positions are 1280x720
// reference pixels, origin top left; on a wider screen the reference stays centred.
class PlayerInput {
public:
    explicit PlayerInput(Engine& engine) : engine_(engine) {}

    Vec2 referenceToScreen(Vec2 ref) const;
    Vec2 screenToReference(Vec2 screen) const;
    // The shown object of that name (the one active on screen when several share it).
    GameObject* shownObject(const std::string& name) const;
    // Screen pixel at the centre of the object's touch area, or its image.
    Vec2 centreOnScreen(const GameObject& o) const;

    void down(Vec2 screen);
    void move(Vec2 screen);
    void up(Vec2 screen);

private:
    Engine& engine_;
};

}  // namespace eng
