/*
 * Turns a language's goal table into level lines plus a list of problems, so one reader serves
 * both the running game and the check of the asset folder. A fault in one entry is recorded and
 * the scan goes on; only a file that can't be read as a JSON object ends it early. The check runs
 * the same reader over each table it finds and keeps just the problems.
 */
#include "game/screens/GoalLines.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "game/core/ControlGames.h"

namespace fs = std::filesystem;

namespace {

// Counts the bytes that start a character: UTF-8 continuation bytes have the form 10xxxxxx and are
// skipped, so "é" (C3 A9) counts as 1.
size_t characters(const std::string& utf8) {
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The level a key names, or 0: only the plain decimal form counts, so "07" or " 7" cannot
// shadow the real key of the same level.
int32_t levelOfKey(const std::string& key) {
    // The two-digit limit also keeps stoi from overflowing: "45" gives 45, while "46" passes here
    // and is turned into 0 by the range test below.
    if (key.empty() || key.size() > 2 || key[0] == '0' ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    int32_t level = std::stoi(key);
    return level <= ControlGames::LEVEL_MAX ? level : 0;
}

}  // namespace

std::string GoalLines::file(const std::string& assetsDir, const std::string& language) {
    return assetsDir + "/" + FOLDER + "/" + language + ".json";
}

GoalLines::Table GoalLines::read(const std::string& file) {
    Table t;
    std::string error;
    auto doc = eng::Resources::readJson(file, error);
    if (!doc) {
        t.problems.push_back(error);
        return t;
    }
    if (!doc->is_object()) {
        t.problems.push_back(file + ": the goal lines are not one JSON object of level -> line");
        return t;
    }
    for (auto& [key, value] : doc->items()) {
        const std::string at = file + ": '" + key + "'";
        int32_t level = levelOfKey(key);
        if (level == 0) {
            t.problems.push_back(at + " is not a level (1 to " +
                                 std::to_string(ControlGames::LEVEL_MAX) + ")");
            continue;
        }
        if (!value.is_string()) {
            t.problems.push_back(at + ": the line is not text");
            continue;
        }
        const std::string& line = value.get_ref<const std::string&>();
        // The tests form one chain, so a line gets at most one problem, and only a line that
        // passes them all enters the table. A line of spaces counts as empty.
        if (line.find_first_not_of(" ") == std::string::npos)
            t.problems.push_back(at + ": the line is empty");
        else if (line.find('\n') != std::string::npos)
            t.problems.push_back(at + ": the line breaks; a goal is one line");
        else if (characters(line) > MAX_CHARACTERS)
            t.problems.push_back(at + ": the line has " + std::to_string(characters(line)) +
                                 " characters, more than " + std::to_string(MAX_CHARACTERS));
        else
            t.lines[level] = line;
    }
    // Looks in the document and not in t.lines, so a level whose line was refused above isn't
    // reported a second time as missing.
    for (int32_t level = 1; level <= ControlGames::LEVEL_MAX; ++level)
        if (!doc->contains(std::to_string(level)))
            t.problems.push_back(file + ": level " + std::to_string(level) + " has no goal line");
    return t;
}

std::vector<std::string> GoalLines::check(const std::string& assetsDir) {
    std::vector<std::string> problems;
    std::vector<fs::path> tables;
    std::error_code ec;
    // With the error code, a missing folder leaves the loop unentered instead of throwing; the
    // test for the default table then reports it.
    for (auto it = fs::directory_iterator(fs::path(assetsDir) / FOLDER, ec);
         !ec && it != fs::end(it); it.increment(ec))
        if (it->path().extension() == ".json") tables.push_back(it->path());
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(tables.begin(), tables.end());
    if (!fs::exists(file(assetsDir)))
        problems.push_back(file(assetsDir) + ": the goal lines of the game's language are missing");
    for (auto& t : tables)
        for (auto& p : read(t.string()).problems) problems.push_back(p);
    return problems;
}
