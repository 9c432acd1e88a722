/*
 * Throws out sprites, moves them and draws them until they die. play() starts the clock and emits
 * the burst; from then on onFrame() adds the stream's share, moves and ages the particles, drops
 * the dead ones and, once finished() holds, may destroy the object. draw() works out size and fade
 * from each particle's age alone. Positions are absolute from the moment of emission, so moving
 * the object later does not drag along particles already in flight.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

namespace eng {

void ParticleEmitter::describe(ClassBuilder<ParticleEmitter>& c) {
    c.field("sprites", &ParticleEmitter::sprites, 1)
        .field("burst", &ParticleEmitter::burst)
        .field("rate", &ParticleEmitter::rate)
        .field("duration", &ParticleEmitter::duration)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("angle", &ParticleEmitter::angle)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSizeFactor", &ParticleEmitter::endSizeFactor)
        .field("spin", &ParticleEmitter::spin)
        .field("gravity", &ParticleEmitter::gravity)
        .field("drag", &ParticleEmitter::drag)
        .field("colors", &ParticleEmitter::colors, 1)
        .field("fadeStart", &ParticleEmitter::fadeStart)
        .field("spawnArea", &ParticleEmitter::spawnArea)
        .field("destroyWhenDone", &ParticleEmitter::destroyWhenDone)
        .field("playOnStart", &ParticleEmitter::playOnStart)
        .field("order", &ParticleEmitter::order)
        .validate([](ParticleEmitter& e, LoadContext& ctx) {
            // burst is turned into a float so that both pairs have one type and can share the
            // loop.
            for (auto [name, count] :
                 {std::pair{"burst", float(e.burst)}, std::pair{"rate", e.rate}}) {
                if (count >= 0 && count <= kMaxParticles) continue;
                LoadContext::At at(ctx, name);
                ctx.error("must be 0 to " + std::to_string(kMaxParticles));
            }
        });
}

void ParticleEmitter::onStart() {
    if (playOnStart) play();
}

// Playing again restarts the stream and adds a burst; particles still in flight stay.
void ParticleEmitter::play() {
    started_ = true;
    elapsed_ = 0;
    owed_ = 0;
    emit(burst);
}

void ParticleEmitter::emit(int n) {
    // The picks below index both lists, so an empty one means no particles at all.
    if (sprites.empty() || colors.empty()) return;
    Random& rnd = engine().random();
    Vec3 origin = object().worldPosition();
    for (int i = 0; i < n; ++i) {
        Particle p;
        float a = degToRad(rnd.range(angle.x, angle.y));
        float s = rnd.range(speed.x, speed.y);
        p.pos = {origin.x + rnd.range(-spawnArea.x, spawnArea.x),
                 origin.y + rnd.range(-spawnArea.y, spawnArea.y)};
        p.vel = {std::cos(a) * s, std::sin(a) * s};
        p.age = 0;
        // The floor keeps life above zero, which draw() divides by.
        p.life = std::max(0.05f, rnd.range(lifetime.x, lifetime.y));
        p.size = rnd.range(startSize.x, startSize.y);
        p.rot = rnd.range(0.0f, 360.0f);
        p.spin = rnd.range(spin.x, spin.y);
        p.color = colors[size_t(rnd.range(0, int(colors.size())))];
        p.sprite = sprites[size_t(rnd.range(0, int(sprites.size())))];
        particles_.push_back(p);
    }
}

void ParticleEmitter::onFrame(float dt) {
    // Until play() has run, an emitter with no particles must not count as done.
    if (!started_) return;
    if (running()) {
        // Fractions carry over between frames: at a rate of 30 and 1/60 s a frame, 0.5 is owed
        // each time, so one particle comes every second frame instead of none.
        owed_ += rate * dt;
        int n = int(owed_);
        owed_ -= n;
        emit(n);
    }
    elapsed_ += dt;
    // With drag 2 and a 0.1 s frame, 0.8 of the speed is kept; the floor at 0 stops a long frame
    // from reversing the flight.
    float keep = std::max(0.0f, 1 - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.vel = (p.vel + gravity * dt) * keep;
        p.pos = p.pos + p.vel * dt;
        p.rot += p.spin * dt;
    }
    // Dropping the dead before the finished() check lets the object go in the same frame as its
    // last particle.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (finished() && destroyWhenDone) engine().destroy(&object());
}

void ParticleEmitter::draw(Renderer& r, const View& v) {
    Space space = object().space();
    float unit = space == Space::World ? v.pixelsPerUnit() : v.canvasScale();
    for (auto& p : particles_) {
        // Stays below 1, since onFrame() removes particles that reach their life; so fading only
        // happens with fadeStart under 1, and its divisor is never zero.
        float u = p.age / p.life;
        float size = p.size * (1 + (endSizeFactor - 1) * u) * unit;
        Color c = p.color;
        // With fadeStart 0.6, a particle at 0.8 of its life has half its alpha left.
        if (u > fadeStart)
            c.a = uint8_t(c.a * std::max(0.0f, 1 - (u - fadeStart) / (1 - fadeStart)));
        Vec2 s = v.toScreen(space, p.pos);
        // Size is the width; the height keeps the sprite's own proportions.
        float h = p.sprite->width > 0 ? size * p.sprite->height / p.sprite->width : size;
        r.drawSprite(*p.sprite, {s.x - size * 0.5f, s.y - h * 0.5f, size, h}, p.rot, c);
    }
}

}  // namespace eng
