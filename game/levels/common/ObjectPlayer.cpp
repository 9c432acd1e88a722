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
    timeOops = 0;
    mAni = object().get<eng::Animator>();
    pickIdlePose();
}

void ObjectPlayer::onFrame(float dt) {
    if (isWin) return;
    if (timeOops > 0) {
        timeOops -= dt;
        if (timeOops <= 0 && mAni) mAni->setInteger("a", idlePose);
    }
    timeUpdateAnimation -= dt;
    if (timeUpdateAnimation < 0) pickIdlePose();
}

void ObjectPlayer::pickIdlePose() {
    eng::Random& random = engine().random();
    idlePose = random.range(0, 2);
    // An idle change waits for the oops to end, which then shows the new pose.
    if (mAni && timeOops <= 0) mAni->setInteger("a", idlePose);
    timeUpdateAnimation = random.range(kMinIdle, kMaxIdle);
}

void ObjectPlayer::setWrongForGames() {
    if (isWin) return;
    timeOops = kOopsSeconds;
    if (mAni) mAni->setInteger("a", kOopsPose);
}

void ObjectPlayer::setWinForGames() {
    isWin = true;
    timeOops = 0;
    if (mAni) mAni->setInteger("a", kWinPose);
}
