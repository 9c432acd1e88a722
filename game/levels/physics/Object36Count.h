#pragma once
#include "engine/core/ClassRegistry.h"

// The water: every body tagged "win" that runs into it is counted (inCount of ControlGames) and
// removed; the kBombs-th wins the level. Its object needs a solid shape, not a trigger area.
class Object36Count : public eng::Behaviour {
public:
    static constexpr int kBombs = 4;

    static void describe(eng::ClassBuilder<Object36Count>& c);

    void onStart() override;
    void onContact(eng::GameObject& other) override;
};
