#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
}

// Three colour fields that each step through eight colours, 0 to 7 and round again; the press
// that leaves all three on their answer wins. The buttons that press a field are separate
// level data from the field's image.
class GS20 : public eng::Behaviour {
public:
    static constexpr int kFields = 3;

    std::vector<eng::Ref<eng::Image>> arrButton;  // the colour fields
    std::vector<int> arrAnswer;                   // 0 to 7 per field

    static void describe(eng::ClassBuilder<GS20>& c);

    void btnProcess(int inP);
    int shown(int field) const { return arrStatus[size_t(field)]; }

    void onStart() override;

private:
    std::vector<int> arrStatus = std::vector<int>(kFields, 0);
};
