#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
}

// A row of buttons that each step through the same short cycle of pictures, named
// `prefix` + (firstPicture + state); solved when the first `buttons` states all equal the answer.
// The traffic light, the cards and the colour fields differ only in these numbers.
class StatePanel {
public:
    constexpr StatePanel(const char* prefix, int firstPicture, int states, int buttons)
        : prefix_(prefix), firstPicture_(firstPicture), states_(states), buttons_(buttons) {}

    int buttons() const { return buttons_; }
    int lastState() const { return states_ - 1; }
    std::string sprite(int state) const;
    bool accepts(int button) const { return button >= 0 && button < buttons_; }

    // Moves state `button` on by one, back to 0 after the last, and shows it on its image.
    // True when every state now equals its answer.
    bool step(std::vector<int>& states, const std::vector<int>& answer,
              const std::vector<eng::Ref<eng::Image>>& images, int button) const;
    bool solved(const std::vector<int>& states, const std::vector<int>& answer) const;

    // Load checks: answers inside the cycle, every image set and showing its starting state.
    // `imagesField` and `answerField` are the names the level's screen uses.
    void refuse(const std::vector<int>& answer, const std::vector<int>& start,
                const std::vector<eng::Ref<eng::Image>>& images, const char* answerField,
                const char* imagesField, eng::LoadContext& ctx) const;

    template <class T>
    void declareSprites(eng::ClassBuilder<T>& c) const {
        for (int s = 0; s < states_; ++s) c.usesSprite(sprite(s));
    }

private:
    const char* prefix_;
    int firstPicture_, states_, buttons_;
};
