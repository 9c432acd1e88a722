#pragma once
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/render/Renderer.h"

namespace eng {

// A text label: alignment inside its box, wrapping at the box width, "\n" for new lines.
// Sizes are in the object's units (canvas pixels, or world units in the play field).
class Label : public Behaviour {
public:
    std::string text;
    float fontSize = 32;
    bool bold = true;
    Color color{255, 255, 255, 255};
    std::string align = "center";   // left, center, right
    std::string valign = "middle";  // top, middle, bottom
    bool wrap = false;
    Vec2 size{400, 60};  // the box
    int order = 0;

    static void describe(ClassBuilder<Label>& c);
    void setText(std::string t) { text = std::move(t); }

    bool isVisual() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(Renderer& r, const View& v) override;
    TextStyle style(float unitPixels) const;
};

}  // namespace eng
