#pragma once
#include <box2d/box2d.h>

#include <ostream>
#include <string_view>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace eng::test {

// A world with the few bodies a case needs, and a record of every touch it delivers.
struct PhysicsScene {
    PhysicsWorld world;
    struct Delivered {
        int step;
        ContactEvent event;
    };
    std::vector<Delivered> touches;
    int steps = 0;

    explicit PhysicsScene(Vec2 gravity = {0, -9.81f}) : world(gravity) {}

    b2Body* ball(Vec2 at, float radius, void* user, BodyType type = BodyType::Dynamic) {
        b2Body* body = world.createBody({.type = type, .position = at});
        world.addShape(body, {.kind = ShapeDef::Kind::Circle, .radius = radius}, user);
        return body;
    }

    b2Body* box(Vec2 at, Vec2 size, void* user, bool sensor = false) {
        b2Body* body = world.createBody({.type = BodyType::Static, .position = at});
        world.addShape(body, {.kind = ShapeDef::Kind::Box, .size = size, .sensor = sensor}, user);
        return body;
    }

    // Runs the clock in frames of one step each, recording what every step delivers.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / PhysicsWorld::kStepSeconds + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.advance(PhysicsWorld::kStepSeconds, [this](const std::vector<ContactEvent>& e) {
                ++steps;
                for (const ContactEvent& event : e) touches.push_back({steps, event});
            });
        }
    }
};

inline bool joins(const ContactEvent& e, const void* x, const void* y) {
    return (e.a == x && e.b == y) || (e.a == y && e.b == x);
}

}  // namespace eng::test

namespace eng {
namespace {

// Table rows print as their name; gtest would otherwise dump their bytes, padding and all.
template <class Case>
requires requires(const Case& c) {
    std::string_view(c.name);
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace
}  // namespace eng
