#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// Three digit dials, each digit shown on every label of its list; the right three win.
class Object38 : public eng::Behaviour {
public:
    static constexpr int kDials = 3;

    std::vector<eng::Ref<eng::Label>> arrText0, arrText1, arrText2;
    std::vector<int> arrValue;   // the digits now (the start digits in the screen)
    std::vector<int> arrAnswer;  // the right digits

    static void describe(eng::ClassBuilder<Object38>& c);

    void btnID0();
    void btnID1();
    void btnID2();
    void mLoadAll();
    void mLoadWin();

    void onStart() override;

private:
    void turn(int dial);
};
