/*
 * Passes a component's removal and timed calls to its object's host. These need object_ set, so a
 * constructor cannot use them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace eng {

const std::string& Behaviour::className() const {
    static const std::string none = "(code)";
    return class_ ? class_->name : none;
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !removed_ && object_->alive() && object_->activeInHierarchy();
}

void Behaviour::remove() {
    // A repeated call returns here, so the host is told only once.
    if (removed_) return;
    removed_ = true;
    object_->host().componentRemoved(this);
}

void Behaviour::callLater(float seconds, std::function<void()> fn) {
    ObjectHost& e = object_->host();
    // The scheduler takes a point in time, so the delay is added to the current time.
    e.scheduler().callLater(object_, e.time().now + seconds, std::move(fn));
}

void Behaviour::startRoutine(std::function<float()> step, float firstDelay) {
    ObjectHost& e = object_->host();
    e.scheduler().startRoutine(object_, e.time().now + firstDelay, std::move(step));
}

}  // namespace eng
