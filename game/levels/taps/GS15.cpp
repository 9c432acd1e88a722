/*
 * Uses inObj as the number of pieces shown and as the index of the next one, which ties the sparks
 * to the touches: onFrame spawns at that piece and onTouchDown shows it and moves on. Once inObj
 * reaches the end of the list, both stop acting. Sparks and the explosion are copies of templates
 * that must remove themselves, which the load checks enforce.
 */
#include "game/levels/taps/GS15.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"

namespace {
// A copy that never counts down would stay on screen for good.
void refuseTemplateThatStays(const eng::Prefab* p, const char* field, eng::LoadContext& ctx) {
    // An absent template is passed over here, as both fields are declared required.
    if (!p || !p->root) return;
    auto comps = p->root->find("components");
    // One GS15_Destroy among the root's own components is enough; children are not searched.
    if (comps != p->root->end() && comps->is_array())
        for (const auto& c : *comps)
            if (c.is_object() && c.contains("type") && c["type"] == "GS15_Destroy") return;
    eng::LoadContext::At at(ctx, field);
    ctx.error("the template '" + p->path + "' needs a GS15_Destroy, so its copies vanish");
}
}  // namespace

void GS15::describe(eng::ClassBuilder<GS15>& c) {
    c.field("arrObj", &GS15::arrObj, 1)
        .required()
        .field("mFire", &GS15::mFire)
        .required()
        .field("mDestroy", &GS15::mDestroy)
        .required()
        .field("timeBornFire", &GS15::timeBornFire)
        .required()
        .validate([](GS15& g, eng::LoadContext& ctx) {
            {
                // The inner block ends this location before the checks below, which concern other
                // fields or the bomb itself.
                eng::LoadContext::At at(ctx, "arrObj");
                for (size_t i = 0; i < g.arrObj.size(); ++i)
                    if (g.arrObj[i] && g.arrObj[i]->activeSelf())
                        ctx.error("piece " + std::to_string(i) +
                                  " must start hidden (\"active\": false); a touch shows it");
                at.to("timeBornFire");
                // At 0 or less the timer would run out on every frame and each would spawn a
                // spark.
                if (g.timeBornFire <= 0) ctx.error("the seconds between sparks must be above 0");
            }
            refuseTemplateThatStays(g.mFire, "mFire", ctx);
            refuseTemplateThatStays(g.mDestroy, "mDestroy", ctx);
            if (!g.object().get<eng::Image>()) ctx.error("the bomb needs an Image to vanish");
            refuseWithoutTouchArea(g.object(), ctx);
        });
}

void GS15::onStart() {
    inObj = 0;
    // Starting from the full interval puts the first spark one interval into play.
    timeUpdate = timeBornFire;
}

void GS15::onFrame(float dt) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    timeUpdate -= dt;
    if (timeUpdate > 0) return;
    // The timer restarts from the full interval and drops any overshoot, so a long frame gives one
    // spark and not a burst.
    timeUpdate = timeBornFire;
    if (inObj >= int(arrObj.size()) || !arrObj[size_t(inObj)] || !mFire) return;
    // This piece is still hidden; only its position is used.
    eng::Vec3 at = arrObj[size_t(inObj)]->worldPosition();
    if (eng::GameObject* spark = engine().spawn(mFire->path, at))
        spark->setRotation(float(engine().random().range(0, 360)));
}

void GS15::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (inObj >= int(arrObj.size())) return;
    // An empty entry shows nothing but still counts, so the bomb can always be finished.
    if (eng::GameObject* piece = arrObj[size_t(inObj)]) piece->setActive(true);
    ++inObj;
    ControlAudio* audio = ControlAudio::_instance;
    // With three pieces, touches one and two click and return here; the third brings inObj to 3
    // and goes on to the explosion.
    if (inObj < int(arrObj.size())) {
        if (audio) audio->mSoundButton();
        return;
    }
    ControlObject::bornEffectWins();
    if (audio) audio->mSoundBomb();
    if (mDestroy) engine().spawn(mDestroy->path, object().worldPosition());
    // Zero alpha hides the picture while the object itself stays in the scene.
    if (auto* img = object().get<eng::Image>()) img->color = {0, 0, 0, 0};
}
