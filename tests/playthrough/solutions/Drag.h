#pragma once
#include "game/levels/common/GamesAnswer.h"
#include "tests/playthrough/Playthrough.h"

namespace playthrough {

// Pieces dragged or slid aside; what they uncover is read from the screen's own answer.
inline Playthrough::Taps answerCode(Playthrough& p, const std::string& checker) {
    GamesAnswer* answer = p.puzzle<GamesAnswer>(checker);
    return answer ? Playthrough::code("arrObjText", answer->arrAnswer) : Playthrough::Taps{};
}

inline eng::Vec2 referenceAt(Playthrough& p, const std::string& object) {
    eng::GameObject* o = p.engine().find(object);
    eng::Vec3 w = o ? o->worldPosition() : eng::Vec3{};
    return p.input().screenToReference(p.engine().worldToScreen(w));
}

inline void addDrag(std::map<int, Playthrough::Solve>& to) {
    to[9] = [](Playthrough& p) {  // the board into the panel's recess uncovers the code
        return p.drag("blueBoard", referenceAt(p, "boardSlot"), 0.5) &&
               p.tapAll(answerCode(p, "numericPanel"));
    };
    to[14] = [](Playthrough& p) {  // slide the cover away, count the star's edges
        if (!p.tap("cover")) return false;
        p.seconds(1.5);
        return p.tapAll(answerCode(p, "edgeCounter"));
    };
    to[17] = [](Playthrough& p) {  // the red circle onto the white rectangle's centre
        return p.drag("redCircle", referenceAt(p, "winArea"), 0.6);
    };
}

}  // namespace playthrough
