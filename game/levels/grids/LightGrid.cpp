/*
 * Keeps a square board of on/off cells and shows them as images. setAll and toggle change only
 * arrStatus, so showCell has to follow for each changed cell before the player sees it. Tags and
 * points convert into each other, which ties a button, its cell and its image together.
 */
#include "game/levels/grids/LightGrid.h"

#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"

eng::Vec2 LightGrid::convertToPoint(int mTag) {
    // Tag 6 becomes column 2, row 1; convertToTag turns that back into 2 + 4 * 1 = 6.
    return {float(mTag % kSide), float(mTag / kSide)};
}

int LightGrid::convertToTag(eng::Vec2 mP) {
    return int(mP.x + float(kSide) * mP.y);
}

bool LightGrid::isInMatrix(eng::Vec2 mP) {
    return mP.x >= 0 && mP.x < kSide && mP.y >= 0 && mP.y < kSide;
}

bool LightGrid::isCellOn(int tag) const {
    if (tag < 0 || tag >= kCells) return false;
    eng::Vec2 p = convertToPoint(tag);
    return arrStatus[size_t(p.x)][size_t(p.y)];
}

bool LightGrid::isAllOn() const {
    for (int tag = 0; tag < kCells; ++tag)
        if (!isCellOn(tag)) return false;
    return true;
}

bool LightGrid::acceptsPress(int tag) {
    return ControlGames::inStatus == ControlGames::GAMES_PLAY && tag >= 0 && tag < kCells;
}

void LightGrid::setAll(bool on) {
    for (auto& column : arrStatus) column.fill(on);
}

void LightGrid::toggle(eng::Vec2 mP) {
    // Points off the board are ignored, so a caller may pass an edge cell's neighbours unchecked.
    if (!isInMatrix(mP)) return;
    bool& cell = arrStatus[size_t(mP.x)][size_t(mP.y)];
    cell = !cell;
}

void LightGrid::showCell(int x, int y) {
    eng::Vec2 p{float(x), float(y)};
    if (!isInMatrix(p)) return;
    eng::Image* image = arrText[size_t(convertToTag(p))];
    image->setSprite(arrStatus[size_t(x)][size_t(y)] ? mSpri_On : mSpri_Off);
}
