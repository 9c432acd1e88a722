/*
 * Compares the watched image with the target picture on each frame of play and calls
 * bornEffectWins when they match. It keeps no record of having won, so the status check is what
 * stops further calls once play has ended.
 */
#include "game/levels/common/ObjectSpriteWin.h"

#include "engine/ui/Image.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"

namespace {
// Compares paths rather than pointers, so two Sprite objects with the same path count as one
// picture. An image without a sprite matches nothing.
bool shows(const eng::Image& img, const eng::Sprite& sprite) {
    return img.sprite && img.sprite->path == sprite.path;
}
}  // namespace

void ObjectSpriteWin::describe(eng::ClassBuilder<ObjectSpriteWin>& c) {
    c.field("mImage", &ObjectSpriteWin::mImage)
        .required()
        .field("mSprite", &ObjectSpriteWin::mSprite)
        .required()
        .validate([](ObjectSpriteWin& w, eng::LoadContext& ctx) {
            eng::LoadContext::At at(ctx, "mSprite");
            // A picture that is already shown would win before the player did anything.
            if (w.mImage && w.mSprite && shows(*w.mImage, *w.mSprite))
                ctx.error("the watched image already shows " + w.mSprite->path);
        });
}

void ObjectSpriteWin::onFrame(float) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (mImage && mSprite && shows(*mImage, *mSprite)) ControlObject::bornEffectWins();
}
