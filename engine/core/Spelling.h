#pragma once
#include <string>
#include <vector>

namespace eng {

// The name of `names` that `word` most likely misspells (a letter or two off), or "" when none
// is that close: for "did you mean" in the messages about unknown names.
std::string closestName(const std::string& word, const std::vector<std::string>& names);

// "unknown field 'arrAnswr' (did you mean 'arrAnswer'?)", or "unknown field 'x'" plus `orElse`.
std::string unknownFieldMessage(const std::string& word, const std::string& suggestion,
                                const std::string& orElse = "");

}  // namespace eng
