#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"

class ObjectNumber;

// Checks a four-digit code of sprite digits (ObjectNumber) once per frame after any of them
// changed, and wins the level when all four show the answer.
class GamesAnswer : public eng::Behaviour {
public:
    static constexpr int kDigits = 4;
    // Set by a digit that changed; consumed by the next per-frame check.
    static bool isCheck;

    std::vector<eng::Ref<eng::GameObject>> arrObjText;  // the digit objects, first position first
    std::vector<int> arrAnswer;                         // one digit 0..9 per position

    static void describe(eng::ClassBuilder<GamesAnswer>& c);

    bool isAnswer() const;
    void createStar();

    void onCreate() override;
    void onStart() override;
    void onFrame(float dt) override;

private:
    ObjectNumber* digit(int i) const;
};
