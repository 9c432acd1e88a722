#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The goal line of every level: one short line under the header that says what the level asks,
// without giving the answer. One table a language in assets/goals/<language>.json, a JSON
// object from level number ("1" to "45") to its line.
class GoalLines {
public:
    static constexpr const char* FOLDER = "goals";
    static constexpr const char* LANGUAGE = "en";
    // Longer lines no longer fit the strip under the header at a readable size.
    static constexpr size_t MAX_CHARACTERS = 44;

    struct Table {
        std::map<int32_t, std::string> lines;
        std::vector<std::string> problems;  // one a fault, naming the file and the level
    };

    static std::string file(const std::string& assetsDir, const std::string& language = LANGUAGE);
    // Every line of the table and everything wrong with it: not JSON, a level left without a
    // line, a key that names no level, a line that is not one short line of text.
    static Table read(const std::string& file);
    // What read() finds wrong with every table of the folder; a missing folder or default
    // table is a problem too.
    static std::vector<std::string> check(const std::string& assetsDir);
};
