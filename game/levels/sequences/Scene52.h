#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "game/levels/sequences/FullEntry.h"

// Eight presses judged together once the eighth is in: the right eight win, a wrong entry
// keeps its indicators lit for a pause that ignores presses, then clears.
class Scene52 : public eng::Behaviour {
public:
    static constexpr int kLength = 8;
    static constexpr int kLastId = 9;  // ids the screen may give its buttons: 0 to kLastId
    static constexpr float kPauseSeconds = 0.6f;

    std::vector<int> arrAnswer;
    std::vector<int> arrValue;  // receives the entry; presses overwrite it
    std::vector<eng::Ref<eng::Image>> arrImg;
    const eng::Sprite* imgOn = nullptr;
    const eng::Sprite* imgOff = nullptr;

    static void describe(eng::ClassBuilder<Scene52>& c);

    void btnInButton(int inC);
    void reload();
    int entered() const { return inB; }
    float pauseLeft() const { return timeUpdate; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    FullEntry entry();

    int inB = 0;
    float timeUpdate = 0;
};
