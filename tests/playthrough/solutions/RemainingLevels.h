#pragma once
#include <algorithm>
#include <vector>

#include "engine/runtime/Engine.h"
#include "game/levels/common/GamesAnswer.h"
#include "game/levels/common/ObjectAnswer.h"
#include "game/levels/dials/Object46.h"
#include "game/levels/drag/Object32.h"
#include "game/levels/physics/Object36.h"
#include "tests/playthrough/Playthrough.h"

namespace playthrough {

// The levels built last: things pulled, dragged, turned and turned over, and the screens made
// of building blocks alone.
struct RemainingLevels {
    Playthrough& p;

    eng::Vec2 reference(eng::Vec3 world) const {
        return p.input().screenToReference(p.engine().worldToScreen(world));
    }
    // Presses `o`, moves to the play-field point `to` over `s` seconds and holds it there for
    // `hold` seconds before letting go.
    bool hold(eng::GameObject& o, eng::Vec3 to, double s, double hold) {
        eng::Vec2 from = p.input().centreOnScreen(o), end = p.engine().worldToScreen(to);
        int n = std::max(1, int(s / Playthrough::kFrame));
        p.input().down(from);
        p.frames(1);
        for (int i = 1; i <= n; ++i) {
            float k = float(i) / float(n);
            p.input().move(from + (end - from) * k);
            p.frames(1);
        }
        p.seconds(hold);
        p.input().up(end);
        p.frames(1);
        return true;
    }
    template <class T>
    std::vector<eng::GameObject*> holding() const {
        std::vector<eng::GameObject*> out;
        for (auto* o : p.engine().objects())
            if (o->alive() && o->activeInHierarchy() && o->get<T>()) out.push_back(o);
        return out;
    }
    bool waitForWin(double s) {
        for (int f = 0; f < int(s / Playthrough::kFrame); ++f) {
            if (ControlGames::inStatus == ControlGames::GAMES_WIN) return true;
            p.frames(1);
        }
        return ControlGames::inStatus == ControlGames::GAMES_WIN;
    }

    // The skirt is pulled well away from the sign, towards the waiting man.
    bool pullSkirt() {
        auto* piece = p.puzzle<Object32>("Object32");
        if (!piece) return p.fail("no Object32");
        eng::Vec3 from = piece->object().worldPosition();
        return p.drag("Object32", reference({from.x - Object32::kWinDistance - 1, from.y, 0}), 0.5);
    }
    // Each bomb is sent straight down past the dock's edge and held until the water has it.
    bool drownBombs() {
        for (auto* bomb : holding<Object36>()) {
            if (ControlGames::inStatus == ControlGames::GAMES_WIN) break;
            eng::Vec3 at = bomb->worldPosition();
            hold(*bomb, {at.x, Object36::kFloor - 1, 0}, 0.4, 0.9);
        }
        return true;
    }
    // Every wheel, top first, turned to point up, so its slot stands upright; the ball drops.
    bool alignWheels() {
        auto wheels = holding<Object46>();
        std::sort(wheels.begin(), wheels.end(),
                  [](auto* a, auto* b) { return a->worldPosition().y > b->worldPosition().y; });
        for (auto* wheel : wheels) {
            eng::Vec3 c = wheel->worldPosition();
            hold(*wheel, {c.x, c.y + 1.2f, 0}, 0.3, 0.1);
            p.seconds(1.2);
        }
        return waitForWin(4) || p.fail("the ball did not reach the cup");
    }
    // The card is turned over to read the code on its face; then the dials are set to it.
    bool turnCardAndOpen() {
        if (!p.tap("buttonGames")) return false;
        p.seconds(1.1);
        auto* lock = p.puzzle<GamesAnswer>("padlock");
        return lock && p.tapAll(Playthrough::code("arrObjText", lock->arrAnswer));
    }
    bool readTurnedNumber() {
        auto* safe = p.puzzle<ObjectAnswer>("safe");
        return safe && p.tapAll(Playthrough::code("btnProcess", safe->arrAnswer));
    }
    // A pun among look-alikes: one wrong guess first, as a newcomer would, then the target.
    bool pickThePun(const std::string& wrongGuess) {
        if (!p.tap(wrongGuess)) return false;
        p.seconds(0.6);
        return p.tap("btnProcess0");
    }
    // The hat is lifted for a look at the hair, then the curls go on the dials.
    bool readTheHair() {
        if (!p.tap("ObjectHat")) return false;
        p.seconds(1.1);
        auto* lock = p.puzzle<GamesAnswer>("padlock");
        return lock && p.tapAll(Playthrough::code("arrObjText", lock->arrAnswer));
    }
    // The left frame is taken; it slides onto the right one, and the pair reads the code.
    bool stackFrames() {
        eng::GameObject* left = p.engine().find("frameLeft");
        eng::GameObject* right = p.engine().find("frameRight");
        if (!left || !right) return p.fail("no frames");
        hold(*left, right->worldPosition(), 0.3, 0.4);
        auto* safe = p.puzzle<ObjectAnswer>("safe");
        return safe && p.tapAll(Playthrough::code("btnProcess", safe->arrAnswer));
    }
    // The lid and the crate in front of the ball go; the ball rolls down into the cup.
    bool rollBallIntoCup() {
        if (!p.tap("crateLid") || !p.tap("crateStop")) return false;
        return waitForWin(5) || p.fail("the ball did not reach the cup");
    }
    // The napkin comes off, then the count of every candy goes on the dials.
    bool countCandies() {
        if (!p.tap("napkin")) return false;
        auto* lock = p.puzzle<GamesAnswer>("padlock");
        return lock && p.tapAll(Playthrough::code("arrObjText", lock->arrAnswer));
    }
};

inline void addRemainingLevels(std::map<int, Playthrough::Solve>& to) {
    using R = RemainingLevels;
    to[6] = [](Playthrough& p) { return R{p}.readTheHair(); };
    to[7] = [](Playthrough& p) { return R{p}.pickThePun("spot0"); };
    to[15] = [](Playthrough& p) { return R{p}.stackFrames(); };
    to[16] = [](Playthrough& p) { return R{p}.rollBallIntoCup(); };
    to[25] = [](Playthrough& p) { return R{p}.pullSkirt(); };
    to[26] = [](Playthrough& p) { return R{p}.pickThePun("orange"); };
    to[27] = [](Playthrough& p) { return R{p}.pickThePun("guitar"); };
    to[29] = [](Playthrough& p) { return R{p}.drownBombs(); };
    to[30] = [](Playthrough& p) { return R{p}.turnCardAndOpen(); };
    to[39] = [](Playthrough& p) { return R{p}.alignWheels(); };
    to[40] = [](Playthrough& p) { return R{p}.readTurnedNumber(); };
    to[43] = [](Playthrough& p) { return R{p}.countCandies(); };
}

}  // namespace playthrough
