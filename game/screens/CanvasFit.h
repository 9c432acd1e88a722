#pragma once
#include "engine/core/ClassRegistry.h"

// Keeps an interface object as wide and/or as tall as the canvas, so that the children of a
// prefab's root can anchor to the screen's edges and bars and dimmers span any aspect. With
// `cover`, the object keeps the aspect of the size it was made with instead and grows just enough
// to cover the whole canvas: a background picture then bleeds over any shape undistorted.
class CanvasFit : public eng::Behaviour {
public:
    bool width = true;
    bool height = true;
    bool cover = false;

    static void describe(eng::ClassBuilder<CanvasFit>& c);

    void onCreate() override;
    void onFrame(float) override { fit(); }

private:
    void fit();
    eng::Vec2 designSize_;
};
