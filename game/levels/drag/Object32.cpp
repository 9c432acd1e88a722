/*
 * Moves a piece with the finger and measures its pull from mPoint, the place recorded in onStart.
 * A drag beyond kWinDistance wins at once; a release while still playing puts the piece back and,
 * if it had moved, raises a wrong try.
 */
#include "game/levels/drag/Object32.h"

#include <sstream>

#include "engine/core/Log.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/WrongTry.h"

namespace {
std::string textOf(eng::Vec3 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
}
}  // namespace

void Object32::describe(eng::ClassBuilder<Object32>& c) {
    c.needs([](Object32& o, eng::LoadContext& ctx) { refuseWithoutTouchArea(o.object(), ctx); });
}

void Object32::onStart() {
    mPoint = object().worldPosition();
}

void Object32::onTouchDown(const eng::Touch&) {
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
}

void Object32::onTouchDrag(const eng::Touch& t) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    object().setWorldPosition({t.world.x, t.world.y, 0});
    float distance = (t.world.xy() - mPoint.xy()).length();
    eng::log("AAAA " + textOf(object().worldPosition()));
    eng::log("AAAA " + std::to_string(distance));
    // The comparison is strict, so a pull of exactly 3.5 does not win yet.
    if (distance > kWinDistance) ControlObject::bornEffectWins();
}

void Object32::onTouchUp(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    // Has to be measured before the piece is put back. A tap that never moved it stays within the
    // tolerance and is not counted as a wrong try.
    bool pulled = (object().worldPosition().xy() - mPoint.xy()).length() > 1e-4f;
    object().setWorldPosition({mPoint.x, mPoint.y, 0});
    // Not pulled far enough: the jump back says so.
    if (pulled) raiseWrongTry(object(), WrongLook::Reset);
}
