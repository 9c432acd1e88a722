/*
 * Turns Box2D's begin and end callbacks into a list of plain events, kept in order of arrival
 * until they are taken.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace eng {

void ContactRecorder::BeginContact(b2Contact* contact) {
    record(contact, true);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    record(contact, false);
}

void ContactRecorder::takeInto(std::vector<ContactEvent>& out) {
    // After the swap events_ holds the caller's old events; clearing drops them but keeps their
    // storage for the next ones.
    out.swap(events_);
    events_.clear();
}

void ContactRecorder::record(b2Contact* contact, bool begin) {
    if (muted_) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    events_.push_back({reinterpret_cast<void*>(a->GetUserData().pointer),
                       reinterpret_cast<void*>(b->GetUserData().pointer),
                       a->IsSensor() || b->IsSensor(), begin});
}

}  // namespace eng
