#pragma once
#include <array>
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

// A 4 x 4 board of lamps that the player must switch all on. A cell's tag, x + 4 * y with x the
// column and y the row, is both the argument its button passes and the index of its image.
// The boards differ in what one press toggles and in how they start.
class LightGrid : public eng::Behaviour {
public:
    static constexpr int kSide = 4;
    static constexpr int kCells = kSide * kSide;

    std::vector<eng::Ref<eng::Image>> arrText;  // the cell images, index = tag
    const eng::Sprite* mSpri_On = nullptr;
    const eng::Sprite* mSpri_Off = nullptr;

    static eng::Vec2 convertToPoint(int mTag);
    static int convertToTag(eng::Vec2 mP);
    static bool isInMatrix(eng::Vec2 mP);

    bool isCellOn(int tag) const;
    bool isAllOn() const;

protected:
    template <class T>
    static void describeGrid(eng::ClassBuilder<T>& c) {
        c.field("arrText", &LightGrid::arrText, kCells)
            .required()
            .field("mSpri_On", &LightGrid::mSpri_On)
            .required()
            .field("mSpri_Off", &LightGrid::mSpri_Off)
            .required()
            .handler("btnButton", &T::btnButton, 0, kCells - 1);
    }

    // A press is taken only while playing and only from a cell of the board.
    static bool acceptsPress(int tag);
    void setAll(bool on);
    // Flips the cell at a point inside the board; the image is left as it was.
    void toggle(eng::Vec2 mP);
    // Shows the cell at (x, y) lit or dark as the board holds it.
    void showCell(int x, int y);

    std::array<std::array<bool, kSide>, kSide> arrStatus{};  // [x][y], true = on

private:
};
