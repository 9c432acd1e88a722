#pragma once
#include "game/levels/grids/LightGrid.h"

// The lamp board where a press toggles the whole row and the whole column of the pressed lamp.
// It starts all on and is then scrambled by four random presses, which are not judged as a win,
// drawn again until they leave the board unsolved.
class Scene43 : public LightGrid {
public:
    static constexpr int kScramblePresses = 4;

    static void describe(eng::ClassBuilder<Scene43>& c);

    void btnButton(int inB);
    // Flips the cell in the board only; the caller redraws.
    void changeImagePos(eng::Vec2 mP);
    // The cross toggle at (inX, inY), board only.
    void mLoadToPoint(int inX, int inY);
    // Shows cell (i, j) lit or dark as the board holds it.
    void loadData(int i, int j);

    void onStart() override;

private:
    void loadAllData();
};
