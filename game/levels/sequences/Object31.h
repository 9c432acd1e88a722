#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

// Four buttons to press in the order of their own ids, 0 to 3; each right press lights its
// button, a wrong one puts all four out and starts again. The win spells the answer in the
// newspaper's boxes.
class Object31 : public eng::Behaviour {
public:
    static constexpr int kButtons = 4;

    std::vector<eng::Ref<eng::Image>> arrButton;            // the buttons' images, index = id
    std::vector<eng::Ref<eng::GameObject>> arrPaperLetter;  // hidden until the win

    static void describe(eng::ClassBuilder<Object31>& c);

    void btnButton(int inID);
    void reloadAll();
    int pressedInOrder() const { return inButton; }

    void onStart() override;

private:
    int inButton = 0;
};
