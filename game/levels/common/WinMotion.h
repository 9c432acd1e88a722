#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
struct Sprite;
struct Prefab;
}  // namespace eng

// One motion of a level's payoff: how a solved puzzle shows it is solved, in the time between
// the win and the end panel. A screen attaches any number of them to its objects; each waits
// for the win, waits `delay` more seconds and plays once:
//   move   by `to` = [x, y] (world units, or reference pixels on the interface)
//   turn   by `to` = [degrees], counter-clockwise
//   scale  to `to` = [factor] or [x factor, y factor] of the size at the win
//   fade   to `to` = [alpha, 0 to 1], the object's images and labels and its children's
//   image  shows `sprite`
//   effect spawns `effect` at the object
// `back` plays a move, turn, scale or fade there and back, `times` times in a row (a pulse).
// A motion only moves and paints: it takes no touch and stores nothing.
class WinMotion : public eng::Behaviour {
public:
    // Every motion ends by then, so the end panel (2.5 s after the win) finds the payoff done.
    static constexpr float kLongest = 2.3f;

    std::string motion;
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

    void onFrame(float dt) override;

private:
    void begin();
    void show(float eased);
    void fadeTo(eng::GameObject& o, float alpha);

    bool won_ = false, started_ = false, finished_ = false;
    float clock_ = 0;
    eng::Vec3 startPos_, startScale_;
    float startRot_ = 0, startAlpha_ = 1;
};
