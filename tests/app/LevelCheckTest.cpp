// quizzlo --check-levels: every level's solution script, played from a fresh store, wins it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

int countLines(const std::string& text, const std::regex& line) {
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), line),
                             std::sregex_iterator()));
}

TEST(LevelCheck, EveryShippedLevelIsWonAndOpensTheNext) {
    ProgramRun r = runQuizzlo("--check-levels");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(countLines(r.out, std::regex(R"(level \d+ \(GamesScene\d+\): won)")), 45) << r.out;
    EXPECT_NE(r.out.find("level 13 (GamesScene20): won, level 14 unlocked; the wrong answer wins "
                         "nothing"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("level 45 (GamesScene52): won"), std::string::npos) << r.out;
    // Every wrong answer kept beside a solution was played, and won nothing.
    int wrong = 0;
    for (auto& f : fs::directory_iterator(fs::path(QZ_SOURCE_ASSETS) / "solutions"))
        wrong += f.path().string().ends_with(".wrong.txt");
    EXPECT_GT(wrong, 0);
    EXPECT_EQ(countLines(r.out, std::regex("the wrong answer wins nothing")), wrong) << r.out;
}

// As an installed game's: the solutions stay in the source tree.
TEST(LevelCheck, AnAssetFolderWithoutSolutionsFailsInOneLine) {
    TempDir copy;
    fs::copy(QZ_SOURCE_ASSETS, copy.path(), fs::copy_options::recursive);
    fs::remove_all(copy.path() / "solutions");
    ProgramRun r = runQuizzlo("--check-levels", "QUIZZLO_ASSETS=" + copy.str());
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "no solution scripts in " + copy.str() +
                         "/solutions (the source tree's assets have them)\n"
                         "quizzlo: no level was checked\n");
}

// A copy of the game's assets with the answer of one checker changed; the check plays the copy.
struct ChangedAnswer {
    const char* scene;
    const char* object;
    int entry, value;
    const char* level;  // as the check names it
};

class LevelCheckOnACopy : public ::testing::TestWithParam<ChangedAnswer> {};

TEST_P(LevelCheckOnACopy, ALevelWhoseAnswerNoLongerMatchesItsClueIsNamedAndFails) {
    const ChangedAnswer& c = GetParam();
    TempDir copy;
    fs::copy(QZ_SOURCE_ASSETS, copy.path(), fs::copy_options::recursive);
    fs::path file = copy.path() / "scenes" / (std::string(c.scene) + ".json");
    nlohmann::json screen = nlohmann::json::parse(std::ifstream(file));
    bool changed = false;
    for (auto& o : screen["objects"])
        if (o.value("name", "") == c.object)
            for (auto& comp : o["components"])
                if (comp.contains("arrAnswer")) {
                    comp["arrAnswer"][size_t(c.entry)] = c.value;
                    changed = true;
                }
    ASSERT_TRUE(changed) << "no answer on " << c.object;
    std::ofstream(file) << screen.dump(2);

    ProgramRun r = runQuizzlo("--check-levels", "QUIZZLO_ASSETS=" + copy.str());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_EQ(countLines(r.err, std::regex("level \\d+ \\(")), 1) << r.err;
    EXPECT_NE(r.err.find(std::string(c.level) + ": not won by " + copy.str() + "/solutions/"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("1 level(s) not won"), std::string::npos) << r.err;
}

// The checkers whose answers once came from the screen under test.
INSTANTIATE_TEST_SUITE_P(
    Answers, LevelCheckOnACopy,
    ::testing::Values(ChangedAnswer{"GamesScene20", "paintBoard", 2, 4, "level 13 (GamesScene20)"},
                      ChangedAnswer{"GamesScene35", "Object35", 0, 1, "level 28 (GamesScene35)"},
                      ChangedAnswer{"GamesScene38", "Object38", 1, 3, "level 31 (GamesScene38)"}));

}  // namespace
