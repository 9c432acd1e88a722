/*
 * Follows a chain of touches across several gems through two counters in ControlGames. inButton is
 * 0 until the first touch and then holds the id due next; inCount counts the right touches.
 * onTouchDown chooses between starting the chain, continuing it and reopening the level, and
 * moveEyes shows the result of a right touch.
 */
#include "game/levels/taps/GS26.h"

#include "engine/ui/Image.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"

namespace {
// Red 0.24, green 0.94, blue 0.94.
constexpr eng::Color kTouched{61, 240, 240, 255};
}  // namespace

void GS26::describe(eng::ClassBuilder<GS26>& c) {
    c.field("inID", &GS26::inID)
        .required()
        .field("inDir", &GS26::inDir)
        .required()
        .field("mEyeLeft", &GS26::mEyeLeft)
        .required()
        .field("mEyeRight", &GS26::mEyeRight)
        .required()
        .validate([](GS26& g, eng::LoadContext& ctx) {
            if (!g.object().get<eng::Image>())
                ctx.error("a touchable object needs an Image to show it was touched");
            refuseWithoutTouchArea(g.object(), ctx);
        })
        .screenNeeds([](GS26& g, const std::vector<eng::GameObject*>& all, eng::LoadContext& ctx) {
            // The second of two gems with one id is the one reported, once.
            for (const eng::GameObject* o : all) {
                // The walk ends at this gem, so it is compared only with those earlier in the
                // list.
                if (o == &g.object()) return;
                const GS26* other = o->get<GS26>();
                if (!other || other->inID != g.inID) continue;
                eng::LoadContext::At at(ctx, "inID");
                ctx.error("gem '" + o->name() + "' has the id " + std::to_string(g.inID) +
                          " already: the ring could never be followed round");
                return;
            }
        });
}

// Each gem clears the same shared counters; the repeats do no harm before the first touch.
void GS26::onStart() {
    ControlGames::inButton = 0;
    ControlGames::inCount = 0;
}

void GS26::onTouchDown(const eng::Touch&) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    // With no touch made yet, the id is not checked. Touching id 0 stores 1, so the next right
    // touch is the gem with id 1.
    if (ControlGames::inButton == 0) {
        ControlGames::inButton = inID + 1;
        ControlGames::inCount += 1;
        moveEyes();
        return;
    }
    // A gem touched twice in a row also ends here, as inButton has already moved on: after id 3 it
    // is 4.
    if (ControlGames::inButton != inID) {
        ControlData::sendLevel();
        return;
    }
    ControlGames::inButton += 1;
    ControlGames::inCount += 1;
    moveEyes();
    if (ControlGames::inCount == kTouchesToWin) ControlObject::bornEffectWins();
}

void GS26::moveEyes() {
    if (auto* img = object().get<eng::Image>()) img->color = kTouched;
    eng::Vec3 step;
    switch (inDir) {
        case LEFT:
            step = {-kEyeStep, 0, 0};
            break;
        case RIGHT:
            step = {kEyeStep, 0, 0};
            break;
        case UP:
            step = {0, kEyeStep, 0};
            break;
        case DOWN:
            step = {0, -kEyeStep, 0};
            break;
        // The tint above is already applied, so an unlisted direction still marks the gem and only
        // leaves the eyes where they are.
        default:
            return;
    }
    for (eng::GameObject* eye : {mEyeLeft.get(), mEyeRight.get()})
        if (eye) eye->setWorldPosition(eye->worldPosition() + step);
}
