#pragma once
#include <string>
#include <vector>

#include "game/levels/letters/GS45.h"
#include "game/levels/letters/GS49.h"
#include "tests/playthrough/Playthrough.h"

namespace playthrough {

// Puts each tile's letter in place from the left, one swap at a time, waiting out each
// judgement; the tiles' start letters and answer come from the screen.
inline bool spellByTiles(Playthrough& p, const LetterTiles* tiles) {
    if (!tiles) return p.fail("no letter tiles");
    std::vector<int> v = tiles->arrValue;
    const std::vector<int>& answer = tiles->arrAnswer;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == answer[i]) continue;
        size_t j = i + 1;
        while (j < v.size() && v[j] != answer[i]) ++j;
        if (j == v.size()) return p.fail("the tiles cannot spell their answer");
        std::swap(v[i], v[j]);
        if (!p.tap("btnGames" + std::to_string(i)) || !p.tap("btnGames" + std::to_string(j)))
            return false;
        p.seconds(LetterTiles::kJudgeDelay + 0.1);
    }
    return true;
}

inline void addLetters(std::map<int, Playthrough::Solve>& to) {
    to[38] = [](Playthrough& p) { return spellByTiles(p, p.puzzle<GS45>("GS45")); };
    to[42] = [](Playthrough& p) { return spellByTiles(p, p.puzzle<GS49>("GS49")); };
    // Row 0 is the alphabetical one; the display needs its power on.
    to[44] = [](Playthrough& p) { return p.tap("btnAnswer0") && p.tap("btnCanWin"); };
}

}  // namespace playthrough
