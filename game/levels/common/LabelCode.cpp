/*
 * Steps the digits of a code shown in labels and wins the level on a match. The caller owns the
 * values; each step changes one, shows it and then compares them with the answer.
 */
#include "game/levels/common/LabelCode.h"

#include "engine/ui/Label.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"

void LabelCode::clear(std::span<int> values) {
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = 0;
        show(i, 0);
    }
}

void LabelCode::advance(std::span<int> values, int inB, int count) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (inB < 0 || size_t(inB) >= values.size()) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
    int& v = values[size_t(inB)];
    // With count 10, 8 becomes 9 and 9 wraps to 0.
    v = v + 1 >= count ? 0 : v + 1;
    show(size_t(inB), v);
    // A value with no answer entry blocks the win; surplus answer entries are ignored.
    for (size_t i = 0; i < values.size(); ++i)
        if (i >= arrAnswer.size() || values[i] != arrAnswer[i]) return;
    ControlObject::bornEffectWins();
}

void LabelCode::show(size_t position, int value) {
    if (position < arrText.size() && arrText[position]) arrText[position]->setText(text(value));
}
