#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// Six digit dials under five rules drawn beside them: d0 + d1 = 6, d1 + d2 = 3, d2 + d3 = 4,
// d4 = 9, d5 = 7. A press redraws only its own dial's label.
class Object39 : public eng::Behaviour {
public:
    static constexpr int kDials = 6;

    std::vector<eng::Ref<eng::Label>> arrText;  // their start texts are the start digits
    std::vector<int> arrValue;

    static void describe(eng::ClassBuilder<Object39>& c);
    // Whether six digits keep all five rules.
    static bool keepsTheRules(const std::vector<int>& d);

    void btnButton(int id);
    void mLoadWin();
};
