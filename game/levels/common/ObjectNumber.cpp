/*
 * Holds one digit and the answer it is compared with. A touch during play steps the digit, raises
 * the shared GamesAnswer::isCheck flag and swaps the sprite, while isTrueValue compares the two
 * numbers when asked.
 */
#include "game/levels/common/ObjectNumber.h"

#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"
#include "game/levels/common/GamesAnswer.h"
#include "game/levels/common/LevelDataChecks.h"

namespace {
std::string digitSprite(int digit) {
    return "img/it" + std::to_string(digit);
}
}  // namespace

void ObjectNumber::describe(eng::ClassBuilder<ObjectNumber>& c) {
    // The sprite names are built at run time, so the ten are declared here.
    for (int d = 0; d <= 9; ++d) c.usesSprite(digitSprite(d));
    c.validate([](ObjectNumber& n, eng::LoadContext& ctx) {
        auto* img = n.object().get<eng::Image>();
        if (!img)
            ctx.error("a digit object needs an Image to show its digit");
        else if (!img->sprite || img->sprite->path != digitSprite(0))
            ctx.error("a digit object starts at 0, so its Image must show " + digitSprite(0));
        refuseWithoutTouchArea(n.object(), ctx);
    });
}

// Sets the number without redrawing, which is why the validator insists on an Image that already
// shows 0.
void ObjectNumber::onCreate() {
    inNumber = 0;
}

void ObjectNumber::setAnswer(int inA) {
    inAnswer = inA;
}

bool ObjectNumber::isTrueValue() const {
    return inNumber == inAnswer;
}

void ObjectNumber::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    inNumber = inNumber >= 9 ? 0 : inNumber + 1;
    // Raised after the new digit is stored, so a check sees the current value.
    GamesAnswer::isCheck = true;
    if (auto* img = object().get<eng::Image>()) img->setSprite(digitSprite(inNumber));
}
