/*
 * A countdown drives random idle poses through the Animator until setWinForGames sets isWin, after
 * which onFrame leaves the pose alone.
 */
#include "game/levels/common/ObjectPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Engine.h"
#include "game/core/ControlConstant.h"

void ObjectPlayer::describe(eng::ClassBuilder<ObjectPlayer>& c) {
    c.validate([](ObjectPlayer& p, eng::LoadContext& ctx) {
        // The win finds the character by its tag; without it the pose would never change.
        if (p.object().tag() != ControlConstant::mPlayer)
            ctx.error(std::string("the level character must carry the tag \"") +
                      ControlConstant::mPlayer + "\"");
        if (!p.object().get<eng::Animator>())
            ctx.error("the level character needs an Animator with the parameter \"a\"");
    });
}

void ObjectPlayer::onCreate() {
    isWin = false;
    mAni = object().get<eng::Animator>();
    // The first pose also starts the countdown, which would otherwise begin at 0.
    pickIdlePose();
}

void ObjectPlayer::onFrame(float dt) {
    if (isWin) return;
    timeUpdateAnimation -= dt;
    if (timeUpdateAnimation < 0) pickIdlePose();
}

void ObjectPlayer::pickIdlePose() {
    eng::Random& random = engine().random();
    // The integer range leaves out its upper end, so this gives 0 or 1, not the win pose 2. The
    // same pose may come up twice running.
    int pose = random.range(0, 2);
    if (mAni) mAni->setInteger("a", pose);
    timeUpdateAnimation = random.range(kMinIdle, kMaxIdle);
}

void ObjectPlayer::setWinForGames() {
    isWin = true;
    // With isWin set, no later frame replaces this pose.
    if (mAni) mAni->setInteger("a", kWinPose);
}
