#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// Plays a reset's reaction on its object (see ResetFeedback.h). Added by code, it lives only
// while the reaction plays and then removes itself.
class ResetShake : public eng::Behaviour {
public:
    static constexpr float kSeconds = 0.35f;

    // `flash`: also tint the images red, for a try that reset what it shakes.
    void restart(bool flash = true);

    void onFrame(float dt) override;
    void onActiveChanged(bool active) override;
    void onDestroy() override { settle(); }

private:
    struct Tinted {
        eng::Ref<eng::Image> image;
        eng::Color base, shown;
    };

    void collectImages(eng::GameObject& o);
    void show(float t);
    void settle();

    bool playing_ = false;
    float elapsed_ = 0;
    eng::Vec3 base_, shown_;
    std::vector<Tinted> tinted_;
};
