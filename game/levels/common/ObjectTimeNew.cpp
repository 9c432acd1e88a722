#include "game/levels/common/ObjectTimeNew.h"

#include <cmath>
#include <string>

#include "engine/ui/Label.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"

void ObjectTimeNew::describe(eng::ClassBuilder<ObjectTimeNew>& c) {
    c.field("timeExits", &ObjectTimeNew::timeExits)
        .field("mTextTimes", &ObjectTimeNew::mTextTimes)
        .validate([](ObjectTimeNew& t, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "mTextTimes");
            if (!t.mTextTimes) ctx.error("needs the label that shows the seconds left");
        });
}

std::string ObjectTimeNew::format(float seconds) {
    // Game text, not locale text: always a point and two decimals, whatever the device uses.
    // Counted in whole hundredths, which no locale and no standard library version changes.
    long long hundredths = seconds > 0 ? std::llround(double(seconds) * 100.0) : 0;
    std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + (cents.size() < 2 ? ".0" : ".") + cents + "s";
}

void ObjectTimeNew::onFrame(float dt) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    timeExits -= dt;
    if (timeExits <= 0) {
        if (mTextTimes) mTextTimes->setText("0.00s");
        ControlObject::bornEffectLose();
        // Leaves before the normal label update, so the final text is written once in this frame.
        return;
    }
    if (mTextTimes) mTextTimes->setText(format(timeExits));
}
