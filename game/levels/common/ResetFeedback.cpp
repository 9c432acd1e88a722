/*
 * Finds the ResetShake an object already carries, or adds one, and restarts it, so that two shakes
 * never pull at the same object's position.
 */
#include "game/levels/common/ResetFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/levels/common/ResetShake.h"

void showResetFeedback(eng::GameObject& what, bool flash) {
    if (!what.alive()) return;
    ResetShake* shake = what.get<ResetShake>();
    if (!shake) shake = what.add<ResetShake>();
    shake->restart(flash);
}

void showResetFeedback(const std::vector<eng::Ref<eng::Image>>& images) {
    for (eng::Image* img : images)
        if (img) showResetFeedback(img->object());
}
