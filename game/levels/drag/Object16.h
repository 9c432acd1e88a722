#pragma once
#include "game/levels/drag/DragPiece.h"

// A board dragged freely with the finger; the screen's other objects decide the level.
class Object16 : public DragPiece {
public:
    static void describe(eng::ClassBuilder<Object16>& c);

    void onTouchDown(const eng::Touch& t) override;
    void onTouchDrag(const eng::Touch& t) override;
};
