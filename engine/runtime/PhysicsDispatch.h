#pragma once
#include <vector>

namespace eng {

class Behaviour;
class PhysicsWorld;

// Runs the fixed physics steps a frame owes: bodies sync before and after each step, then the
// components of the objects a step touched hear of it.
class PhysicsDispatch {
public:
    // behaviours: those that have physics hooks, in creation order.
    void step(const std::vector<Behaviour*>& behaviours, PhysicsWorld& world, float dt);

private:
    std::vector<Behaviour*> bodies_;  // kept between frames so that a step allocates nothing
};

}  // namespace eng
