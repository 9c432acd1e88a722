#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"

namespace eng {
struct Sprite;
struct Prefab;
}  // namespace eng

// One motion of a level's payoff: how a solved puzzle shows it is solved, in the time between
// the win and the end panel. A screen attaches any number of them to an object of its own (the
// screen's payoff) and names in `target` the object each one plays on (its own object when
// left out). Each waits for the win, waits `delay` more seconds and plays once:
//   move   by `to` = [x, y] (world units, or reference pixels on the interface)
//   turn   by `to` = [degrees], counter-clockwise
//   scale  to `to` = [factor] or [x factor, y factor] of the size at the win
//   fade   to `to` = [alpha, 0 to 1], the object's images and labels and its children's
//   image  shows `sprite`
//   effect spawns `effect` at the object, at its scale and turn (on the interface, as its
//          child, fitted to its size)
// `back` plays a move, turn, scale or fade there and back, `times` times in a row (a pulse).
// `start` "made" plays the motion as soon as its object is made instead of on the win, for the
// pieces an effect is made of (a piece seen leaving when it is taken away).
// A motion only moves and paints: it takes no touch and stores nothing. A target removed
// before its motion starts (a napkin taken away) is passed over.
class WinMotion : public eng::Behaviour {
public:
    // Every motion ends by then, so the end panel (2.5 s after the win) finds the payoff done.
    static constexpr float kLongest = 2.3f;

    std::string motion;
    std::string start = "win";
    eng::Ref<eng::GameObject> target;
    float delay = 0;
    float seconds = 0.5f;
    std::vector<float> to;
    const eng::Sprite* sprite = nullptr;
    const eng::Prefab* effect = nullptr;
    bool back = false;
    int times = 1;

    static void describe(eng::ClassBuilder<WinMotion>& c);

    float length() const;  // from the win to the motion's end, in seconds
    bool started() const { return started_; }
    bool finished() const { return finished_; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    void begin(eng::GameObject& o);
    eng::GameObject* subject() const;
    void spawnEffect(eng::GameObject& at);
    void show(eng::GameObject& o, float eased);
    void fadeTo(eng::GameObject& o, float alpha);

    bool won_ = false, started_ = false, finished_ = false, aimed_ = false;
    float clock_ = 0;
    float shown_ = 0;  // the eased share of the motion shown so far
    float startAlpha_ = 1;
    eng::Vec3 startScale_{1, 1, 1};
};
