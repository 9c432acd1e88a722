#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/LevelRun.h"

// A lamp board as the player sees it: bit t is set when the image of cell t shows a lit lamp.
using Board = uint16_t;
constexpr Board kAllOn = 0xFFFF;

inline std::string cellName(int tag) {
    return "btnButton" + std::to_string(tag);
}

inline Board readBoard(LevelRun& run, int scene) {
    Board b = 0;
    std::string lit = "Lv1/" + std::to_string(scene) + "_1";
    for (int t = 0; t < 16; ++t)
        if (run.sprite(cellName(t)) == lit) b |= Board(1u << t);
    return b;
}

inline std::vector<int> tagsOf(Board b) {
    std::vector<int> tags;
    for (int t = 0; t < 16; ++t)
        if (b & (1u << t)) tags.push_back(t);
    return tags;
}

// The cells that one press turns over: the pressed cell and its neighbours (plus) or its
// whole row and column (cross), clipped to the 4 x 4 board.
inline Board plusOf(int tag) {
    int x = tag % 4, y = tag / 4;
    Board b = Board(1u << tag);
    if (x > 0) b |= Board(1u << (tag - 1));
    if (x < 3) b |= Board(1u << (tag + 1));
    if (y > 0) b |= Board(1u << (tag - 4));
    if (y < 3) b |= Board(1u << (tag + 4));
    return b;
}

inline Board crossOf(int tag) {
    int x = tag % 4, y = tag / 4;
    Board b = 0;
    for (int i = 0; i < 4; ++i) b |= Board((1u << (x + 4 * i)) | (1u << (i + 4 * y)));
    return b;
}

// The fewest presses that light every lamp of `start`, found by trying every press set.
template <class Pattern>
std::vector<int> solve(Board start, Pattern pattern) {
    std::vector<int> best;
    bool found = false;
    for (uint32_t set = 0; set < (1u << 16); ++set) {
        Board b = start;
        for (int t = 0; t < 16; ++t)
            if (set & (1u << t)) b ^= pattern(t);
        if (b != kAllOn) continue;
        std::vector<int> presses = tagsOf(Board(set));
        if (!found || presses.size() < best.size()) best = presses;
        found = true;
    }
    return best;
}
