#pragma once
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace eng {

// Box2D reports touches from inside its step, where nothing may be created or destroyed; this
// only writes them down so the world can hand them out once the step is over.
class ContactRecorder : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // While muted, touches are dropped: a body being destroyed ends its contacts, and its owner
    // would get back pointers to itself after it is gone.
    void setMuted(bool muted) { muted_ = muted; }

    // Hands over everything recorded so far, reusing out's storage, and starts afresh.
    void takeInto(std::vector<ContactEvent>& out);

private:
    void record(b2Contact* contact, bool begin);

    std::vector<ContactEvent> events_;
    bool muted_ = false;
};

}  // namespace eng
