#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {

// Sprites thrown out from the object: a burst and/or a stream for `duration` seconds. Each
// particle flies, spins, shrinks or grows and fades over its life. When everything has died
// the emitter removes its object (unless told to stay).
class ParticleEmitter : public Behaviour {
public:
    // The most particles a burst, or a second of the stream, may bring: every one is moved and
    // drawn each frame. The game's own effects throw 45 at most.
    static constexpr int kMaxParticles = 2000;
    std::vector<const Sprite*> sprites;  // one picked at random per particle
    int burst = 20;
    float rate = 0;      // particles per second while running
    float duration = 0;  // seconds the stream runs
    Vec2 lifetime{0.6f, 1.0f};
    Vec2 speed{2, 4};    // units per second
    Vec2 angle{0, 360};  // direction range, degrees counter-clockwise from +x
    Vec2 startSize{0.3f, 0.5f};
    float endSizeFactor = 0.2f;
    Vec2 spin{-180, 180};  // degrees per second
    Vec2 gravity{0, -4};
    float drag = 0;  // fraction of speed lost per second
    std::vector<Color> colors{{255, 255, 255, 255}};
    float fadeStart = 0.6f;  // part of the life after which it fades out
    Vec2 spawnArea;          // half extents of the box particles start in
    bool destroyWhenDone = true;
    bool playOnStart = true;
    int order = 10;

    static void describe(ClassBuilder<ParticleEmitter>& c);

    void play();
    size_t alive() const { return particles_.size(); }
    bool finished() const { return started_ && !running() && particles_.empty(); }

    void onStart() override;
    void onFrame(float dt) override;
    bool isVisual() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(Renderer& r, const View& v) override;

private:
    struct Particle {
        Vec2 pos, vel;
        float age, life, size, rot, spin;
        Color color;
        const Sprite* sprite;
    };
    bool running() const { return elapsed_ < duration; }
    void emit(int n);
    std::vector<Particle> particles_;
    float elapsed_ = 0, owed_ = 0;
    bool started_ = false;
};

}  // namespace eng
