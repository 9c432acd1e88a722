/*
 * Counts the timeExits field itself down during play, so the loaded limit doubles as the time
 * left. The label follows it each frame until the level is lost.
 */
#include "game/levels/common/ObjectTimeNew.h"

#include <charconv>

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

// 12.5 becomes "12.50s", and a negative time becomes "0.00s".
std::string ObjectTimeNew::format(float seconds) {
    // Game text, not locale text: always a point and two decimals, whatever the device uses.
    char buf[32];
    // std::to_chars writes no terminating null, so the string is built up to the returned end.
    auto end = std::to_chars(buf, buf + sizeof buf - 1, seconds > 0 ? seconds : 0.0f,
                             std::chars_format::fixed, 2)
                   .ptr;
    return std::string(buf, end) + "s";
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
