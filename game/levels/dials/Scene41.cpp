/*
 * Runs a balance on which a weight's place is recorded only by which of its two objects is active.
 * Touched weights raise isButton; onFrame takes the flags, swaps the active object and calls
 * mLoadWin once, which sums both pans, hangs them and declares the win. The load checks guard what
 * this relies on: each weight shown on one pan only, and a start that is not already level.
 */
#include "game/levels/dials/Scene41.h"

#include "game/core/ControlAudio.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"

void Scene41::describe(eng::ClassBuilder<Scene41>& c) {
    c.field("arrLeft", &Scene41::arrLeft, kWeights)
        .required()
        .field("arrRight", &Scene41::arrRight, kWeights)
        .required()
        .field("btnLeft", &Scene41::btnLeft)
        .required()
        .field("btnRight", &Scene41::btnRight)
        .required()
        .handler("mLoadWin", &Scene41::mLoadWin)
        .validate([](Scene41& s, eng::LoadContext& ctx) {
            // Weights left unset, and masses a weight refuses itself, are reported once where
            // they are; only the pairing of the two pans is this class's to check.
            eng::LoadContext::At at(ctx, "arrRight");
            // Stopping at the shorter list keeps the index valid when the two lists differ in
            // length.
            for (size_t i = 0; i < s.arrLeft.size() && i < s.arrRight.size(); ++i) {
                auto& l = s.arrLeft[i];
                auto& r = s.arrRight[i];
                if (!l || !r) continue;
                if (l->mMass > 0 && r->mMass > 0 && l->mMass != r->mMass)
                    ctx.error("weight " + std::to_string(i) + " weighs " +
                              std::to_string(l->mMass) + " on the left but " +
                              std::to_string(r->mMass) + " on the right");
                if (l->object().activeSelf() == r->object().activeSelf())
                    ctx.error("weight " + std::to_string(i) +
                              " must start shown on exactly one of the two pans");
            }
        })
        .needs([](Scene41& s, eng::LoadContext& ctx) {
            // Adds up the same masses as mLoadWin does. onStart weighs at once, so a level start
            // would win there.
            int left = 0, right = 0;
            for (size_t i = 0; i < s.arrLeft.size() && i < s.arrRight.size(); ++i) {
                if (s.arrLeft[i]->object().activeSelf()) left += s.arrLeft[i]->mMass;
                if (s.arrRight[i]->object().activeSelf()) right += s.arrRight[i]->mMass;
            }
            if (left != right) return;
            eng::LoadContext::At at(ctx, "arrLeft");
            ctx.error("the pans start balanced (" + std::to_string(left) +
                      " each): the level would be won before a touch");
        });
}

bool Scene41::shown(const eng::Ref<Object41>& w) {
    return w && w->object().activeSelf();
}

// The opening weighing hangs the pans for the start layout and counts, so weighings() is 1 before
// any move.
void Scene41::onStart() {
    inWeighings = 0;
    mLoadWin();
}

void Scene41::onFrame(float) {
    // Returning here leaves raised flags as they are, to be taken in a later frame of play.
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    bool moved = false;
    for (size_t i = 0; i < size_t(kWeights); ++i) {
        Object41* left = arrLeft[i];
        Object41* right = arrRight[i];
        // If both objects of a weight are flagged, the left one is taken and the right one keeps
        // its flag for the next frame.
        Object41* taken = left && left->isButton     ? left
                          : right && right->isButton ? right
                                                     : nullptr;
        if (!taken) continue;
        if (auto* audio = ControlAudio::_instance) audio->mSoundNumber();
        taken->isButton = false;
        // The direction comes from where the weight is shown, not from which object was flagged,
        // and the two opposite setActive calls keep exactly one side shown.
        bool toRight = shown(arrLeft[i]);
        if (left) left->object().setActive(!toRight);
        if (right) right->object().setActive(toRight);
        moved = true;
    }
    // Weighing after the loop means several weights moved in one frame are judged together, never
    // at a balance passed through midway.
    if (moved) mLoadWin();
}

void Scene41::mLoadWin() {
    ++inWeighings;
    int massLeft = 0, massRight = 0;
    for (size_t i = 0; i < size_t(kWeights); ++i) {
        if (shown(arrLeft[i]))
            massLeft += arrLeft[i]->returnMass();
        else if (shown(arrRight[i]))
            massRight += arrRight[i]->returnMass();
    }
    // The heavier pan sinks as far as the other rises: with 30 left and 10 right, a is 20 * 0.05 =
    // 1, putting the left pan at y -5.4 and the right at -3.4.
    float a = massLeft == massRight ? 0 : float(massLeft - massRight) * kDropPerMass;
    if (btnLeft) btnLeft->setWorldPosition({-kPanX, kPanY - a, 0});
    if (btnRight) btnRight->setWorldPosition({kPanX, kPanY + a, 0});
    if (massLeft == massRight) ControlObject::bornEffectWins();
}
