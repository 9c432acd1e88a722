/*
 * Finds the likeliest intended name for a misspelt one and words the message about it.
 * closestName() measures the word against the candidates with distance() and keeps the nearest
 * within a limit. Its result, empty when nothing is near, can go straight to
 * unknownFieldMessage().
 */
#include "engine/core/Spelling.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

// Edits (insert, delete, change a letter, swap two neighbours) from a to b, letter case aside.
size_t distance(const std::string& a, const std::string& b) {
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    };
    // d[i][j] is the edits between the first i letters of a and the first j of b.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // A swap counts once: 'teh' to 'the' is 1, where two changes would make 2.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

// The limit is 1 edit for words up to 5 letters and 2 from 6 on.
std::string closestName(const std::string& word, const std::vector<std::string>& names) {
    // Past a third of the word, a "close" name is a guess, not a typo.
    const size_t most = std::min<size_t>(2, std::max<size_t>(1, word.size() / 3));
    std::string best;
    // Starting one past the limit lets the strict comparison admit the limit itself; on a tie the
    // earlier name stays.
    size_t bestDistance = most + 1;
    for (const std::string& n : names) {
        if (word.size() > 64 || n.size() > 64) continue;
        size_t d = distance(word, n);
        if (d < bestDistance) best = n, bestDistance = d;
    }
    return best;
}

std::string unknownFieldMessage(const std::string& word, const std::string& suggestion,
                                const std::string& orElse) {
    if (!suggestion.empty())
        return "unknown field '" + word + "' (did you mean '" + suggestion + "'?)";
    return "unknown field '" + word + "'" + orElse;
}

}  // namespace eng
