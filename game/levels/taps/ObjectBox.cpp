/*
 * Lets boxes be touched only in their set order and slides each one aside. onTouchDown compares
 * the box's own inButton with the shared ControlGames::inButton, advances the shared one and
 * starts the timer mTimeMove. onFrame does nothing until that timer is set, then moves the box
 * until it runs out.
 */
#include "game/levels/taps/ObjectBox.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/controllers/GamesScene8.h"

void ObjectBox::describe(eng::ClassBuilder<ObjectBox>& c) {
    c.field("inButton", &ObjectBox::inButton)
        .required()
        .validate([](ObjectBox& b, eng::LoadContext& ctx) {
            {
                eng::LoadContext::At at(ctx, "inButton");
                refuseEntriesOutside({b.inButton}, 0, INT32_MAX, "a place", ctx);
            }
            refuseWithoutTouchArea(b.object(), ctx);
            // Once a screen, from its first box: an earlier level may leave the counter at any
            // place.
            eng::Engine& e = ctx.engine();
            if (e.findComponent<ObjectBox>() == &b && !e.findComponent<GamesScene8>())
                ctx.error(
                    "a screen with ordered boxes needs GamesScene8 as its scene controller, "
                    "which clears the place counter");
        });
}

void ObjectBox::onStart() {
    mTimeMove = 0;
}

void ObjectBox::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (inButton != ControlGames::inButton) return;
    mTimeMove = kSlideSeconds;
    ControlGames::inButton += 1;
    // The end point is fixed before the slide begins, so the last step can land on it however
    // uneven the frames were.
    dxMax = object().position().x + kSlide;
    if (auto* img = object().get<eng::Image>()) img->color = {255, 255, 255, 255};
    for (auto* area : object().getAll<eng::Collider>()) area->remove();
}

void ObjectBox::onFrame(float dt) {
    if (mTimeMove <= 0) return;
    mTimeMove -= dt;
    // The speed is 3 / 0.5 = 6 units a second, or 0.12 for a frame of 0.02 s. Once the time is
    // overrun, x is taken from dxMax, so a long last frame can't overshoot.
    float x = mTimeMove < 0 ? dxMax : object().position().x + dt * (kSlide / kSlideSeconds);
    object().setPosition({x, 0, 0});
}
