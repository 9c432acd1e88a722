/*
 * Supplies the cycling, judging and load checks for levels built from picture buttons. It holds
 * just the numbers of the cycle; the caller passes in its own states, answers and images, and step
 * changes those states in place.
 */
#include "game/levels/panels/StatePanel.h"

#include "engine/ui/Image.h"
#include "game/levels/common/LevelDataChecks.h"

std::string StatePanel::sprite(int state) const {
    // With first picture 2, state 1 of "Lv1/18_" gives "Lv1/18_3".
    return prefix_ + std::to_string(firstPicture_ + state);
}

bool StatePanel::step(std::vector<int>& states, const std::vector<int>& answer,
                      const std::vector<eng::Ref<eng::Image>>& images, int button) const {
    // Nothing checks the index here, so callers must ask accepts first.
    int& s = states[size_t(button)];
    // With three states, 2 becomes 3, exceeds the last state 2 and wraps to 0.
    if (++s > lastState()) s = 0;
    images[size_t(button)]->setSprite(sprite(s));
    return solved(states, answer);
}

bool StatePanel::solved(const std::vector<int>& states, const std::vector<int>& answer) const {
    for (size_t i = 0; i < size_t(buttons_); ++i)
        if (states[i] != answer[i]) return false;
    return true;
}

void StatePanel::refuse(const std::vector<int>& answer, const std::vector<int>& start,
                        const std::vector<eng::Ref<eng::Image>>& images, const char* answerField,
                        const char* imagesField, eng::LoadContext& ctx) const {
    eng::LoadContext::At at(ctx, answerField);
    refuseEntriesOutside(answer, 0, lastState(), "a state", ctx);
    at.to(imagesField);
    // Stopping at the shorter list keeps both lookups in range when the lengths differ.
    for (size_t i = 0; i < images.size() && i < start.size(); ++i) {
        // Starting states outside the cycle are the level's own refusal.
        if (!images[i] || start[i] < 0 || start[i] > lastState()) continue;
        // An image without a sprite fails the comparison too and is reported as "no sprite".
        std::string shown = images[i]->sprite ? images[i]->sprite->path : "no sprite";
        if (shown != sprite(start[i]))
            ctx.error("entry " + std::to_string(i) + " shows " + shown + " but starts in state " +
                      std::to_string(start[i]) + ", whose picture is " + sprite(start[i]));
    }
}
