#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

// Five presses compared one by one with the answer; each right press lights the next progress
// image, a wrong one puts them all out and the sequence starts again from its first id.
class Object35 : public eng::Behaviour {
public:
    static constexpr int kLength = 5;
    static constexpr int kLastId = 9;  // ids the screen may give its buttons: 0 to kLastId

    std::vector<int> arrAnswer;
    std::vector<eng::Ref<eng::Image>> arrImg;  // one progress image per position
    const eng::Sprite* imgOn = nullptr;
    const eng::Sprite* imgOff = nullptr;

    static void describe(eng::ClassBuilder<Object35>& c);

    void btnButton(int inB);
    int rightPresses() const { return inStatus; }

    void onStart() override;

private:
    int inStatus = 0;
};
