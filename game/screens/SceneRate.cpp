/*
 * Takes one star press and stores that the player has answered. Low stars stay on the screen with
 * a thank-you and lit stars; higher ones open the store page if there is one and move on. Leaving
 * stores nothing, so the prompt can come back.
 */
#include "game/screens/SceneRate.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlData.h"
#include "game/core/GameSettings.h"

void SceneRate::describe(eng::ClassBuilder<SceneRate>& c) {
    c.field("mText", &SceneRate::mText)
        .field("mTextButton", &SceneRate::mTextButton)
        .field("arrImgStar", &SceneRate::arrImgStar, 1)
        .field("mSpriteOn", &SceneRate::mSpriteOn)
        .handler("btnStar", &SceneRate::btnStar, "arrImgStar")
        .handler("btnCancel", &SceneRate::btnCancel)
        .validate([](SceneRate& r, eng::LoadContext& ctx) {
            // Reports a missing part under its own field name; a null entry among the stars is
            // reported under the array's name.
            auto need = [&](const void* part, const char* name) {
                if (part) return;
                eng::LoadContext::At at(ctx, name);
                ctx.error("the rating screen needs this part");
            };
            need(r.mText, "mText");
            need(r.mTextButton, "mTextButton");
            need(r.mSpriteOn, "mSpriteOn");
            for (const eng::Image* star : r.arrImgStar) need(star, "arrImgStar");
        });
}

void SceneRate::btnStar(int inStar) {
    // A star index outside the array is ignored before isChoose is set, so it doesn't use up the
    // one answer. Indices start at 0: 0 to 2 thank, 3 and up go to the store.
    if (isChoose || inStar < 0 || size_t(inStar) >= arrImgStar.size()) return;
    isChoose = true;
    if (inStar < STARS_THANKED)
        sendThanks(inStar);
    else
        sendRate();
}

void SceneRate::sendThanks(int mStar) {
    ControlData::SetRate();
    mText->setText("Thank you very much!");
    mTextButton->setText("CLOSE");
    // mStar is an index, so 2 lights three stars. The cap keeps a direct call with a larger number
    // inside the array.
    int last = std::min(mStar, int(arrImgStar.size()) - 1);
    for (int i = 0; i <= last; ++i) arrImgStar[size_t(i)]->setSprite(mSpriteOn);
}

void SceneRate::sendRate() {
    ControlData::SetRate();
    // Without a store address the answer is still stored and the game still moves on.
    if (auto url = GameSettings::text(engine(), GameSettings::GAME_STORE_URL))
        engine().platform().openUrl(*url);
    ControlData::sendNextLevel();
}

void SceneRate::btnCancel() {
    ControlData::sendNextLevel();
}
