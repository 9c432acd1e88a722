#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "game/levels/sequences/FullEntry.h"

// Three presses judged together once the third is in: the right three win, a wrong entry
// keeps its indicators lit for a pause that ignores presses, then clears.
class GS44 : public eng::Behaviour {
public:
    static constexpr int kLength = 3;
    static constexpr int kLastId = 9;  // ids the screen may give its buttons: 0 to kLastId
    static constexpr float kPauseSeconds = 0.8f;

    std::vector<int> arrAnswer;
    std::vector<int> arrValue;  // receives the entry; presses overwrite it
    std::vector<eng::Ref<eng::Image>> arrImagePass;
    const eng::Sprite* mImgOn = nullptr;
    const eng::Sprite* mImgOff = nullptr;

    static void describe(eng::ClassBuilder<GS44>& c);

    void btnButton(int idBtn);
    void reload();
    int entered() const { return inB; }
    float pauseLeft() const { return timeUpdateStop; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    FullEntry entry();

    int inB = 0;
    float timeUpdateStop = 0;
};
