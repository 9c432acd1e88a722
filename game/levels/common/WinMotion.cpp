/*
 * Plays one motion on an object, from the win or from the first frame after it is made. describe
 * refuses bad data while loading, which lets the frame code index `to` without checking. onFrame
 * runs a clock through the start and the delay, has begin record the starting size and alpha once,
 * then turns the time into an eased progress that show applies. A picture change or an effect
 * happens whole in begin and is over at once.
 */
#include "game/levels/common/WinMotion.h"

#include <cmath>
#include <cstdio>

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlGames.h"

namespace {
// How many values of `to` each motion takes, at least and at most.
struct Shape {
    const char* motion;
    size_t least, most;
};
// One scale value serves both axes, two set x and y apart.
constexpr Shape kShapes[] = {{"move", 2, 2}, {"turn", 1, 1},  {"scale", 1, 2},
                             {"fade", 1, 1}, {"image", 0, 0}, {"effect", 0, 0}};

const Shape* shapeOf(const std::string& motion) {
    for (const Shape& s : kShapes)
        if (motion == s.motion) return &s;
    return nullptr;
}

bool tweens(const std::string& motion) {
    return motion != "image" && motion != "effect";
}

std::string secondsText(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", double(s));
    return text;
}

// Clamped first, since a value outside 0 to 1 would not fit the byte; 0.5 gives 128.
uint8_t alphaByte(float a) {
    return uint8_t(std::lround(std::fmin(std::fmax(a, 0.0f), 1.0f) * 255));
}
}  // namespace

void WinMotion::describe(eng::ClassBuilder<WinMotion>& c) {
    c.field("motion", &WinMotion::motion)
        .required()
        .field("target", &WinMotion::target)
        .field("start", &WinMotion::start)
        .field("delay", &WinMotion::delay)
        .field("seconds", &WinMotion::seconds)
        .field("to", &WinMotion::to)
        .field("sprite", &WinMotion::sprite)
        .field("effect", &WinMotion::effect)
        .field("back", &WinMotion::back)
        .field("times", &WinMotion::times)
        .validate([](WinMotion& m, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "motion");
            const Shape* shape = shapeOf(m.motion);
            if (!shape) {
                ctx.error("'" + m.motion + "' is not a motion: move, turn, scale, fade, image " +
                          "or effect");
                // An unknown motion has no count to hold `to` against, so the remaining fields are
                // not checked.
                return;
            }
            at.to("start");
            if (m.start != "win" && m.start != "made")
                ctx.error("a motion starts on the \"win\" or when it is \"made\", not '" + m.start +
                          "'");
            at.to("to");
            // The count comes first because the fade and scale tests read to[0] and to.back(),
            // which an empty list does not have.
            if (m.to.size() < shape->least || m.to.size() > shape->most)
                ctx.error("a " + m.motion + " takes " + std::to_string(shape->least) +
                          (shape->most > shape->least ? " or " + std::to_string(shape->most) : "") +
                          " values, has " + std::to_string(m.to.size()));
            else if (m.motion == "fade" && (m.to[0] < 0 || m.to[0] > 1))
                ctx.error("an alpha is 0 to 1");
            else if (m.motion == "scale" && (m.to[0] <= 0 || m.to.back() <= 0))
                ctx.error("a scale factor is above 0");
            at.to("sprite");
            if (m.motion == "image" && !m.sprite) ctx.error("an image motion needs a sprite");
            at.to("effect");
            if (m.motion == "effect" && !m.effect) ctx.error("an effect motion needs an effect");
            at.to("times");
            if (m.times < 1) ctx.error("a motion plays at least once");
            at.to("seconds");
            if (m.seconds < 0) ctx.error("a motion's seconds are 0 or more");
            at.to("delay");
            if (m.delay < 0)
                ctx.error("a motion's delay is 0 or more");
            else if (m.seconds >= 0 && m.times >= 1 && m.length() > kLongest)
                ctx.error("the motion ends " + secondsText(m.length()) +
                          " after the win, when the end panel is near (at most " +
                          secondsText(kLongest) + ")");
        });
}

// A way there and back counts as one play of twice the seconds: delay 0.2, seconds 0.5, times 2
// with back ends at 2.2. An image or effect ends with its delay.
float WinMotion::length() const {
    if (!tweens(motion)) return delay;
    return delay + seconds * float(times) * (back ? 2 : 1);
}

// Null means the target is gone, which ends the motion; it must not fall back to moving this
// object instead.
eng::GameObject* WinMotion::subject() const {
    if (!aimed_) return &object();
    eng::GameObject* o = target.get();
    return o && o->alive() ? o : nullptr;
}

void WinMotion::onStart() {
    // Noted at the start, because later an empty target could mean either that none was given or
    // that it has gone.
    aimed_ = target.get() != nullptr;
}

void WinMotion::onFrame(float dt) {
    if (finished_) return;
    if (!won_) {
        if (start == "win" && ControlGames::inStatus != ControlGames::GAMES_WIN) return;
        won_ = true;  // the frame that sees the win (or the first, once made) is its first
        // The time before this frame is not part of the motion, so the delay counts from here and
        // a motion without one begins at progress 0.
        dt = 0;
    }
    clock_ += dt;
    if (clock_ < delay) return;
    eng::GameObject* o = subject();
    if (!o) {
        finished_ = true;
        return;
    }
    // Called after the delay, so the size and alpha recorded are those the object has when the
    // motion sets off, not those at the win.
    if (!started_) begin(*o);
    if (!tweens(motion)) {
        finished_ = true;
        return;
    }
    float run = seconds * (back ? 2 : 1);
    float t = clock_ - delay;
    // Testing run first keeps a motion of 0 seconds away from the divisions below; it goes
    // straight to its end.
    if (run <= 0 || t >= run * float(times)) {
        // A frame rarely falls exactly on the end, so the final progress is given outright: 0
        // after a way back, otherwise 1.
        show(*o, back ? 0 : 1);
        finished_ = true;
        return;
    }
    // With back, u runs from 0 to 2 and its second half is folded over: seconds 0.5 and t 0.8 give
    // 1.6, then 0.4, which the easing below turns into 0.352.
    float u = std::fmod(t, run) / (back ? seconds : run);
    if (u > 1) u = 2 - u;
    show(*o, u * u * (3 - 2 * u));
}

void WinMotion::begin(eng::GameObject& o) {
    started_ = true;
    auto* button = o.get<eng::Button>();
    startScale_ = button ? button->restingScale() : o.scale();
    // The object's own image decides the starting alpha, and its label only where there is no
    // image.
    if (auto* img = o.get<eng::Image>())
        startAlpha_ = img->color.a / 255.0f;
    else if (auto* label = o.get<eng::Label>())
        startAlpha_ = label->color.a / 255.0f;
    if (motion == "image") {
        if (auto* img = o.get<eng::Image>()) img->setSprite(sprite);
    } else if (motion == "effect" && effect) {
        spawnEffect(o);
    }
}

void WinMotion::spawnEffect(eng::GameObject& o) {
    if (o.space() == eng::Space::World) {
        // Drawn for the object at rest: it takes the object's size and turn on the screen.
        if (eng::GameObject* fx = engine().spawn(*effect, o.worldPosition())) {
            eng::Vec2 s = o.worldMatrix().scale();
            fx->setScale({s.x, s.y, 1});
            fx->setWorldRotation(o.worldRotation());
        }
        return;
    }
    eng::GameObject* fx = engine().spawn(*effect, &o);
    if (!fx) return;
    fx->setPosition({0, 0, 0});
    // An effect drawn for one size of a control fits any other the screen gives it.
    eng::Vec2 want = o.size(), made = fx->size();
    // A side of 0 would divide by zero or flatten the effect, so its scale is then left alone. An
    // effect of 100 by 100 on a control of 200 by 100 is scaled by 2 and 1.
    if (want.x > 0 && want.y > 0 && made.x > 0 && made.y > 0)
        fx->setScale({want.x / made.x, want.y / made.y, 1});
}

// Moves and turns add what changed since the last frame, so that two motions of one object (a
// walk and its bob) and whatever else moves it meanwhile all add up. A scale is set from the
// size at its start instead, through a button's resting size where there is one, so that a
// finger's squeeze meanwhile neither shifts the pulse nor outlasts it.
void WinMotion::show(eng::GameObject& o, float e) {
    float was = shown_;
    shown_ = e;
    if (motion == "move") {
        // With to[0] at 3, going from progress 0.2 to 0.5 adds 0.9. On the way back the steps are
        // negative and cancel the way out; a repeat without back jumps to its beginning the same
        // way.
        o.setPosition(o.position() + eng::Vec3{to[0] * (e - was), to[1] * (e - was), 0});
    } else if (motion == "turn") {
        o.setRotation(o.rotation() + to[0] * (e - was));
    } else if (motion == "scale") {
        // A factor of 1.2 at progress 0.5 gives 1.1. With a single value to.back() is to[0], so
        // both axes grow alike.
        float fx = 1 + (to[0] - 1) * e, fy = 1 + (to.back() - 1) * e;
        eng::Vec3 s{startScale_.x * fx, startScale_.y * fy, startScale_.z};
        if (auto* button = o.get<eng::Button>())
            button->setRestingScale(s);
        else
            o.setScale(s);
    } else if (motion == "fade") {
        fadeTo(o, startAlpha_ + (to[0] - startAlpha_) * e);
    }
}

// Gives the object and everything below it the same alpha, whatever each had before; red, green
// and blue are left as they are.
void WinMotion::fadeTo(eng::GameObject& o, float alpha) {
    for (eng::Image* img : o.getAll<eng::Image>()) img->color.a = alphaByte(alpha);
    for (eng::Label* label : o.getAll<eng::Label>()) label->color.a = alphaByte(alpha);
    for (eng::GameObject* child : o.children()) fadeTo(*child, alpha);
}
