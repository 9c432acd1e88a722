/*
 * Counts the engine's callbacks and handler calls in public fields that tests read back, and can
 * remove an object from inside a physics callback when a flag loaded from the screen asks for it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/runtime/Engine.h"

// A behaviour that writes down what the engine did to it, for engine tests.
class Probe : public eng::Behaviour {
public:
    int count = 0;
    // Two entries meet the minimum of 2 set in describe, so a screen that leaves list out still
    // loads.
    std::vector<int> list{0, 0};
    eng::Ref<eng::GameObject> target;
    bool removeOtherOnSensor = false;
    bool removeSelfOnContact = false;

    int created = 0, started = 0, frames = 0, downs = 0, drags = 0, ups = 0, destroyed = 0;
    // For lastArg, -1 lies outside the ranges of hitArg and pick and so means that neither has
    // been called.
    int hits = 0, lastArg = -1;
    std::vector<std::string> sensed, contacts;

    // Bound arguments are checked when a screen loads: hitArg takes 0 to 2, and pick takes an
    // index into list, so with two entries 2 is refused.
    static void describe(eng::ClassBuilder<Probe>& c) {
        c.field("count", &Probe::count)
            .field("list", &Probe::list, 2)
            .field("target", &Probe::target)
            .field("removeOtherOnSensor", &Probe::removeOtherOnSensor)
            .field("removeSelfOnContact", &Probe::removeSelfOnContact)
            .handler("hit", &Probe::hit)
            .handler("hitArg", &Probe::hitArg, 0, 2)
            .handler("pick", &Probe::pick, "list");
    }
    static void registerIn(eng::ClassRegistry& r) { r.add<Probe>("Probe"); }

    void hit() { ++hits; }
    void hitArg(int a) {
        ++hits;
        lastArg = a;
    }
    void pick(int i) { lastArg = i; }

    void onCreate() override { ++created; }
    void onStart() override { ++started; }
    void onFrame(float) override { ++frames; }
    void onTouchDown(const eng::Touch&) override { ++downs; }
    void onTouchDrag(const eng::Touch&) override { ++drags; }
    void onTouchUp(const eng::Touch&) override { ++ups; }
    void onDestroy() override { ++destroyed; }
    void onSensorEnter(eng::GameObject& other) override {
        sensed.push_back(other.name());
        if (removeOtherOnSensor) engine().destroy(&other);
    }
    void onContact(eng::GameObject& other) override {
        contacts.push_back(other.name());
        if (removeSelfOnContact) engine().destroy(&object());
    }
};
