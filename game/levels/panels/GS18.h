#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
}

// Nine cards that each flip between two colours on a press; the press that leaves every card
// on its answer wins.
class GS18 : public eng::Behaviour {
public:
    static constexpr int kCards = 9;

    std::vector<eng::Ref<eng::Image>> arrButton;  // the cards' images
    std::vector<int> arrAnswer;                   // 0 or 1 per card

    static void describe(eng::ClassBuilder<GS18>& c);

    void btnButton(int inB);
    int shown(int card) const { return arrStatus[size_t(card)]; }

    void onStart() override;

private:
    std::vector<int> arrStatus = std::vector<int>(kCards, 0);
};
