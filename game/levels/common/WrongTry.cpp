/*
 * Each tried object reacts first, then bornEffectWrong runs once per call, so a row of images
 * still raises a single wrong effect.
 */
#include "game/levels/common/WrongTry.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/ResetFeedback.h"

namespace {
void react(eng::GameObject& tried, WrongLook look) {
    if (look != WrongLook::ItsOwn) showResetFeedback(tried, look == WrongLook::Reset);
}
}  // namespace

void raiseWrongTry(eng::GameObject& tried, WrongLook look) {
    react(tried, look);
    ControlObject::bornEffectWrong();
}

void raiseWrongTry(const std::vector<eng::Ref<eng::Image>>& tried, WrongLook look) {
    // With an empty row nothing reacts, yet bornEffectWrong still runs.
    for (eng::Image* img : tried)
        if (img) react(img->object(), look);
    ControlObject::bornEffectWrong();
}
