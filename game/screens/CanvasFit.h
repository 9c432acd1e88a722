#pragma once
#include "engine/core/ClassRegistry.h"

// Keeps an interface object as wide and/or as tall as the canvas, so that the children of a
// prefab's root can anchor to the screen's edges and bars and dimmers span any aspect.
class CanvasFit : public eng::Behaviour {
public:
    bool width = true;
    bool height = true;

    static void describe(eng::ClassBuilder<CanvasFit>& c);

    void onCreate() override { fit(); }
    void onFrame(float) override { fit(); }

private:
    void fit();
};
