#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class Behaviour;
class ObjectHost;
class PhysicsWorld;

// Runs the fixed physics steps a frame owes: bodies sync before and after each step, then the
// components of the objects a step touched hear of it.
class PhysicsDispatch {
public:
    // behaviours: those that have physics hooks, in creation order. stateVersion changes
    // whenever one of them may have started or stopped answering isPhysics() or created().
    // host counts the transform changes, so that a sync pass with nothing to follow is skipped.
    void step(const std::vector<Behaviour*>& behaviours, uint64_t stateVersion,
              const ObjectHost& host, PhysicsWorld& world, float dt);

private:
    void syncBeforeStep(const ObjectHost& host);

    std::vector<Behaviour*>
        bodies_;  // the physical ones, listed again only when stateVersion moves
    uint64_t listedAt_ = ~0ull;
    // Transform changes counted when every listed body last synced; ~0: not since listing.
    uint64_t syncedAt_ = ~0ull;
};

}  // namespace eng
