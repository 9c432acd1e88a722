#pragma once
#include "engine/core/ClassRegistry.h"

namespace eng {

// An outline in a settable colour: around the object's label text, or as a rounded frame
// around its image.
class Outline : public Behaviour {
public:
    Color color{0, 0, 0, 255};
    float width = 3;    // in the object's units
    float radius = 12;  // corner radius of the frame around an image
    int order = 0;

    static void describe(ClassBuilder<Outline>& c);
    void setColor(Color c) { color = c; }

    bool isVisual() const override { return true; }
    int sortingOrder() const override;
    void draw(Renderer& r, const View& v) override;
};

}  // namespace eng
