#pragma once
#include <array>

#include "game/levels/grids/LightGrid.h"

// The lamp board where a press toggles the pressed lamp and its orthogonal neighbours. It
// starts with tags 3 and 9 lit, which the screen's initial images already show.
class Scene42 : public LightGrid {
public:
    static void describe(eng::ClassBuilder<Scene42>& c);

    void btnButton(int inB);
    // Flips the cell and redraws its image.
    void changeImagePos(eng::Vec2 mP);

    void onStart() override;

private:
    std::array<eng::Vec2, 5> arrNeibor{};
};
