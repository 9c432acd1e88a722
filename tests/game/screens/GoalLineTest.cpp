/*
 * Checks the goal lines first as data and then in play. For the data, altered copies of the
 * shipped table are written to a temporary folder and GoalLines is asked what is wrong with them.
 * For play, levels are opened and the text in the pill is compared with the table. The play tests
 * run on the shipped assets, except the last, which needs a table with a gap and so builds an
 * assets folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RoadFixture.h"
#include "game/screens/GoalLines.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// This also runs while kTableCases is initialised, before any test starts. A table that can't be
// read gives an empty object, so the callers still have something to edit.
nlohmann::ordered_json shippedTable() {
    std::string error;
    auto doc = eng::Resources::readJson(GoalLines::file(QZ_SOURCE_ASSETS), error);
    EXPECT_TRUE(doc) << error;
    return doc ? nlohmann::ordered_json::parse(doc->dump()) : nlohmann::ordered_json::object();
}

// The shipped table with one key set (or erased, for null).
std::string with(const char* key, nlohmann::ordered_json value) {
    auto t = shippedTable();
    // Passing nullptr makes a JSON null, which is taken as the order to erase, so this helper
    // can't write a key whose value is null.
    if (value.is_null())
        t.erase(key);
    else
        t[key] = value;
    return t.dump();
}

struct TableCase {
    const char* name;
    std::string en;       // the game's own table; "" : none
    std::string fr;       // a second language; "" : none
    const char* problem;  // part of the one line the check gives, "" when the tables are good
};

// A refused case holds a single mistake, so that its one report can be told from others. The
// length case sits just past the limit, 45 characters against 44, and "07" is refused although 7
// is a level.
const TableCase kTableCases[] = {
    {"shipped", shippedTable().dump(), "", ""},
    {"second_language", shippedTable().dump(), with("1", "Ouvre le cadenas."), ""},
    {"missing", "", "", "goal lines of the game's language are missing"},
    {"not_json", "{\"1\": ", "", "en.json"},
    {"not_an_object", "[\"Open the safe.\"]", "", "not one JSON object"},
    {"level_without_a_line", with("17", nullptr), "", "level 17 has no goal line"},
    {"level_zero", with("0", "Nothing here."), "", "'0' is not a level"},
    {"level_after_the_last", with("46", "Nothing here."), "", "'46' is not a level"},
    {"level_with_a_leading_zero", with("07", "Nothing here."), "", "'07' is not a level"},
    {"key_of_words", with("seven", "Nothing here."), "", "'seven' is not a level"},
    {"line_not_text", with("3", 3), "", "'3': the line is not text"},
    {"line_of_spaces", with("3", "   "), "", "'3': the line is empty"},
    {"line_that_breaks", with("3", "Knock the bottles\noff the shelf!"), "",
     "'3': the line breaks"},
    {"line_too_long", with("3", std::string(45, 'x')), "", "45 characters, more than 44"},
    {"second_language_without_a_line", shippedTable().dump(), with("3", nullptr),
     "fr.json: level 3 has no goal line"},
};

class GoalTableCheck : public testing::TestWithParam<TableCase> {};

TEST_P(GoalTableCheck, RefusesEveryTableThatLeavesALevelWithoutItsLine) {
    TempFolder assets;
    // The folder is made even when no table goes into it, so the "missing" case tests an absent
    // file rather than an absent folder.
    fs::create_directories(fs::path(assets.dir()) / GoalLines::FOLDER);
    if (!GetParam().en.empty()) assets.write("goals/en.json", GetParam().en);
    if (!GetParam().fr.empty()) assets.write("goals/fr.json", GetParam().fr);
    auto problems = GoalLines::check(assets.dir());
    if (!*GetParam().problem) {
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // Exactly one report is wanted: a single mistake must not bring others in its wake.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "nothing reported" : problems.back());
    EXPECT_NE(problems.front().find(GetParam().problem), std::string::npos) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, GoalTableCheck, testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Characters, not bytes: a typographic apostrophe is one.
TEST(GoalTable, CountsTheLengthOfALineInCharacters) {
    TempFolder assets;
    fs::create_directories(fs::path(assets.dir()) / GoalLines::FOLDER);
    // 43 letters and the apostrophe make 44 characters, just at the limit. In UTF-8 the apostrophe
    // takes three bytes, so a count of bytes would give 46 and refuse the line.
    std::string line = std::string(43, 'x') + "\u2019";
    assets.write("goals/en.json", with("3", line));
    auto table = GoalLines::read(GoalLines::file(assets.dir()));
    EXPECT_TRUE(table.problems.empty()) << table.problems.front();
    EXPECT_EQ(table.lines[3], line);
}

// The pill under the header: each level's own line, there through play and the help panel,
// gone with the end-of-level panel.
TEST(GoalLine, EachLevelShowsItsOwnLine) {
    auto table = GoalLines::read(GoalLines::file(QZ_SOURCE_ASSETS));
    ASSERT_EQ(table.lines.size(), size_t(ControlGames::LEVEL_MAX));
    for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level) {
        // A new Road for each level keeps one level's state from reaching the next.
        Road r(quiet());
        r.openLevel(level);
        r.d.frames(1);
        ASSERT_NE(r.d.shown("goalLine"), nullptr) << "level " << level;
        EXPECT_EQ(r.text("mTextGoal"), table.lines[level]) << "level " << level;
    }
}

// A level screen opened straight, without the map, still shows its own puzzle's line.
TEST(GoalLine, AScreenOpenedStraightShowsTheLineOfItsLevel) {
    Road r(quiet());
    // mLevel is set to 1 on purpose, while the line expected for GamesScene13 is that of level 6:
    // the line must follow the scene that is open, not the level chosen last.
    ControlData::mLevel = 1;
    ASSERT_TRUE(r.d.open("GamesScene13"));
    r.d.frames(1);
    EXPECT_EQ(r.text("mTextGoal"), GoalLines::read(GoalLines::file(QZ_SOURCE_ASSETS)).lines[6]);
}

TEST(GoalLine, StaysThroughPlayAndLeavesWithTheEndPanel) {
    Road r(quiet());
    ControlData::mHintAmount = 1;
    r.openLevel(5);
    r.d.frames(1);
    r.d.tapObject("buttonHint");
    r.d.frames(2);
    EXPECT_NE(r.d.shown("goalLine"), nullptr) << "gone while the hint panel is open";
    r.d.tapObject("PanelCancel");
    r.d.seconds(3);
    EXPECT_NE(r.d.shown("goalLine"), nullptr) << "gone during play";
    r.win();
    int frames = 0;
    // The line is checked before each step, so it has to be there in every frame until the panel
    // shows. The limit ends the loop if the panel never comes, and the ASSERT below then reports
    // it.
    for (; !r.d.shown("mPanelWin") && frames < 2 * kWinPanelFrames; ++frames) {
        EXPECT_NE(r.d.shown("goalLine"), nullptr) << "gone before the end panel came";
        r.d.frames(1);
    }
    ASSERT_NE(r.d.shown("mPanelWin"), nullptr);
    // It comes up under the panel's dim in that frame and is gone in the next.
    r.d.frames(1);
    EXPECT_EQ(r.d.shown("goalLine"), nullptr) << "still there over the end panel";
}

// A table the asset check would refuse never stops a level: the level plays without its line.
TEST(GoalLine, ALevelTheTableHasNoLineForPlaysWithoutOne) {
    TempFolder assets;
    // Everything but the goals folder is linked to the real assets. That folder is made anew,
    // since writing through a link would change the shipped table.
    for (auto& entry : fs::directory_iterator(QZ_SOURCE_ASSETS))
        if (entry.path().filename() != GoalLines::FOLDER)
            fs::create_symlink(entry.path(), fs::path(assets.dir()) / entry.path().filename());
    fs::create_directories(fs::path(assets.dir()) / GoalLines::FOLDER);
    assets.write("goals/en.json", with("5", nullptr));
    DriverOptions o = quiet();
    o.assetsDir = assets.dir();
    // assets is declared before r and so destroyed after it, which keeps the folder in place while
    // the game runs.
    Road r(o);
    r.openLevel(5);
    r.d.frames(1);
    EXPECT_EQ(r.d.shown("goalLine"), nullptr);
    EXPECT_TRUE(r.d.logged(GoalLines::file(assets.dir()) + ": level 5 has no goal line"));
    // Shows that only the line is left out and the rest of the header still comes up.
    EXPECT_NE(r.d.shown("buttonHint"), nullptr) << "the level's header is gone with its line";
}

}  // namespace
