/*
 * Solves the dial and balance levels by reading the live puzzle on the screen and turning its
 * state into button taps. The padlock and the safe share one routine that counts presses per dial;
 * the safe first searches for a row of digits that keeps its rules. The scale searches for an even
 * split of the weights, and the clock counts the steps each hand has left.
 */
#pragma once
#include <string>
#include <vector>

#include "game/levels/dials/Object38.h"
#include "game/levels/dials/Object39.h"
#include "game/levels/dials/Scene41.h"
#include "game/levels/dials/Scene48.h"
#include "tests/playthrough/Playthrough.h"

namespace playthrough {

// Presses that turn each dial from its start digit to its target, dial by dial.
inline Playthrough::Taps turnDials(const std::vector<std::string>& buttons,
                                   const std::vector<int>& from, const std::vector<int>& to) {
    Playthrough::Taps t;
    // Presses only count upwards and wrap after 9: from 8 to 3 is (3 - 8 + 10) % 10 = 5 presses,
    // and a dial already on its digit gets none. Both digit lists must be at least as long as the
    // button list.
    for (size_t i = 0; i < buttons.size(); ++i)
        t.insert(t.end(), size_t((to[i] - from[i] + 10) % 10), buttons[i]);
    return t;
}

// The row that keeps the safe's rules with the fewest presses from its start digits.
inline Playthrough::Taps openSafe(const Object39& safe) {
    std::vector<std::string> buttons;
    for (int i = 0; i < Object39::kDials; ++i) buttons.push_back("btnButton" + std::to_string(i));
    Playthrough::Taps best;
    std::vector<int> row(Object39::kDials);
    for (int n = 0; n < 1000000; ++n) {
        // The last dial takes the lowest digit, so n = 42 gives zeros followed by 4 and 2. The
        // million values cover every row only while there are at most six dials.
        for (int i = Object39::kDials - 1, m = n; i >= 0; --i, m /= 10) row[size_t(i)] = m % 10;
        if (!Object39::keepsTheRules(row)) continue;
        Playthrough::Taps t = turnDials(buttons, safe.arrValue, row);
        if (best.empty() || t.size() < best.size()) best = t;
    }
    return best;
}

// Taps the weights that must cross so that both pans carry half the total mass.
inline bool evenTheScale(Playthrough& p, const Scene41* scale) {
    if (!scale) return p.fail("no balance");
    const int n = Scene41::kWeights;
    int total = 0;
    for (int i = 0; i < n; ++i) total += scale->arrLeft[size_t(i)]->returnMass();
    // Bit i of the set puts weight i on the left. With masses 1, 2 and 3 the total is 6, and set 3
    // takes the first two for a left pan of 3.
    for (int set = 0; set < (1 << n); ++set) {
        int left = 0;
        for (int i = 0; i < n; ++i)
            if (set & (1 << i)) left += scale->arrLeft[size_t(i)]->returnMass();
        // Doubling the left side avoids halving, so an odd total matches no set and ends in the
        // failure below.
        if (2 * left != total) continue;
        for (int i = 0; i < n; ++i) {
            bool wantLeft = set & (1 << i);
            // A weight is tapped on the side where it now stands, and left alone if that side is
            // already right.
            bool isLeft = scale->arrLeft[size_t(i)]->object().activeSelf();
            if (wantLeft != isLeft && !p.tap((isLeft ? "arrLeft" : "arrRight") + std::to_string(i)))
                return false;
        }
        return true;
    }
    return p.fail("the weights cannot balance");
}

// Each puzzle is looked up when its solution runs, not when it is added here.
inline void addDials(std::map<int, Playthrough::Solve>& to) {
    to[31] = [](Playthrough& p) {
        auto* lock = p.puzzle<Object38>("Object38");
        if (!lock) return p.fail("no padlock");
        return p.tapAll(turnDials({"btnID0", "btnID1", "btnID2"}, lock->arrValue, lock->arrAnswer));
    };
    to[32] = [](Playthrough& p) {
        auto* safe = p.puzzle<Object39>("Object39");
        return safe ? p.tapAll(openSafe(*safe)) : p.fail("no safe");
    };
    to[34] = [](Playthrough& p) { return evenTheScale(p, p.puzzle<Scene41>("Scene41")); };
    // The hint names 9:45: both hands round to the 9, from where the clock shows them.
    to[41] = [](Playthrough& p) {
        auto* clock = p.puzzle<Scene48>("Scene48");
        if (!clock) return p.fail("no clock");
        // Steps forward to the target, wrapping round: a hand three positions past it needs
        // kPositions - 3 taps, and one already there needs none.
        int hour =
            (Scene48::kWinning - clock->hourAt() + Scene48::kPositions) % Scene48::kPositions;
        int minute =
            (Scene48::kWinning - clock->minuteAt() + Scene48::kPositions) % Scene48::kPositions;
        return p.tapAll(Playthrough::times("mHour", hour)) &&
               p.tapAll(Playthrough::times("mMinus", minute));
    };
}

}  // namespace playthrough
