#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

// The level's goal line under the header, on a pill as wide as its text. It reads the line of
// the level on the screen (the current one on every road from the map) from the goal table
// when the screen starts, stays while the level is played and leaves when the end-of-level
// panel comes up. A level the table has no line for shows no pill (the asset check refuses
// such a table).
class LevelGoal : public eng::Behaviour {
public:
    // Canvas pixels between the text and the pill's round ends.
    static constexpr float PADDING = 30;

    eng::Ref<eng::Label> mTextGoal;
    eng::Ref<eng::GameObject> mPanelWin;
    // The pill, drawn from its left end as wide as the text needs and moved to the middle.
    eng::Ref<eng::Image> mGoalPill;

    static void describe(eng::ClassBuilder<LevelGoal>& c);

    void onStart() override;
    void onFrame(float dt) override;

private:
    void fitPill();
};
