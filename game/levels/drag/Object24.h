#pragma once
#include "game/levels/drag/DragPiece.h"

// A piece dragged onto a target: the moment its trigger area meets a shape tagged "win" it
// snaps onto that object and wins the level.
class Object24 : public DragPiece {
public:
    static void describe(eng::ClassBuilder<Object24>& c);

    void onTouchDown(const eng::Touch& t) override;
    void onTouchDrag(const eng::Touch& t) override;
    void onSensorEnter(eng::GameObject& other) override;
};
