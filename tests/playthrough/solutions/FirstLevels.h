#pragma once
#include "game/levels/sequences/GS44.h"
#include "game/levels/sequences/Object31.h"
#include "game/levels/sequences/Object35.h"
#include "game/levels/sequences/Object40.h"
#include "game/levels/sequences/Scene52.h"
#include "tests/playthrough/Playthrough.h"

namespace playthrough {

// The levels built first are won by taps alone, each read from what its screen shows or holds.
inline Playthrough::Taps firstLevelTaps(const Playthrough& p, int level) {
    using P = Playthrough;
    using Taps = P::Taps;
    switch (level) {
        case 1:
            return P::code("arrObjText", {3, 1, 4, 2});  // the note on its side
        case 2:
            return P::code("btnProcess", {1, 3, 7, 5});  // the dot cards
        case 5:  // lamps show amber, green, red; each tap steps red, amber, green
            return P::code("btnLight", {2, 2, 2});
        case 10:
            return P::named("btnButton", {1, 3, 5, 4, 2, 0});  // "2-4-6-5-3-1"
        case 11:
            return P::named("btnButton", {0, 2, 4, 6, 8});  // the red suits
        case 12:
            return P::code("arrObjText", {1, 2, 8, 1});  // 641 x 2 - 1
        case 13:
            return P::code("btnProcess", {2, 5, 3});  // orange, blue, yellow jars
        case 22:
            return P::code("btnProcess", {9, 9, 7, 7});  // the note turned round
        case 23:
            return P::named("btnGames", {0, 1, 2, 3});  // corners by their pips
        case 24: {
            Taps t;
            if (auto* puzzle = p.puzzle<Object31>("Object31"))
                for (eng::Image* img : puzzle->arrButton) t.push_back(img->object().name());
            return t;
        }
        case 28:
            return p.listed<Object35>("Object35", "btnButton");
        case 33:
            return p.listed<Object40>("Object40", "btnButton");
        case 35:
            return P::lightAll(p.board(42), P::plus);
        case 36:
            return P::lightAll(p.board(43), P::cross);
        case 37:
            return p.listed<GS44>("GS44", "btnButton");
        case 45:
            return p.listed<Scene52>("Scene52", "btnInButton");
        default:
            return {};
    }
}

inline void addFirstLevels(std::map<int, Playthrough::Solve>& to) {
    for (int level : {1, 2, 5, 10, 11, 12, 13, 22, 23, 24, 28, 33, 35, 36, 37, 45})
        to[level] = [level](Playthrough& p) { return p.tapAll(firstLevelTaps(p, level)); };
}

}  // namespace playthrough
