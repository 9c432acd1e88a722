// Every input in regressions/<reader>/ goes through the same entry point its fuzz target feeds.
// A file named "accepted-..." must be taken as good, "refused-..." refused; neither may crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "fuzz/FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

using Entry = bool (*)(std::string_view);

// The keys serve twice: as the test parameter and as the folder name under the regressions folder.
// The map is built on the first call and shared by the later ones.
const std::map<std::string, Entry>& readers() {
    static const std::map<std::string, Entry> m = {
        {"screenAndPrefab", fuzz::screenAndPrefab},
        {"prefsFile", fuzz::prefsFile},
        {"script", fuzz::script},
        {"soundRecipe", fuzz::soundRecipe},
        {"settingsFile", fuzz::settingsFile},
        {"notificationsFile", fuzz::notificationsFile},
        {"analyticsFile", fuzz::analyticsFile},
        {"goalLines", fuzz::goalLines},
    };
    return m;
}

// A sibling of the fixtures folder: with fixtures at a/fixtures, the inputs are read from
// a/fuzz/regressions.
const fs::path kRegressions = fs::path(QZ_TEST_FIXTURES).parent_path() / "fuzz" / "regressions";

class Regressions : public testing::TestWithParam<std::string> {};

TEST_P(Regressions, EachInputIsAcceptedOrRefusedAsItsNameSays) {
    const Entry entry = readers().at(GetParam());
    const fs::path dir = kRegressions / GetParam();
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    for (const auto& file : fs::directory_iterator(dir)) {
        const std::string name = file.path().filename().string();
        // Searching backwards from position 0 can match only at the very start, so "accepted-1"
        // counts and "not-accepted-1" does not.
        const bool accepted = name.rfind("accepted-", 0) == 0;
        ASSERT_TRUE(accepted || name.rfind("refused-", 0) == 0)
            << name << ": a regression file says in its name how the reader must take it";
        // Binary mode hands the reader the exact bytes, line endings and zeros included; an empty
        // file becomes an empty input.
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(entry(bytes), accepted) << GetParam() << "/" << name;
    }
}

// These names must also be keys of readers(), since at() throws for one that is missing, and a
// reader added only to the map is not replayed. Each name becomes the test's suffix, so it can
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Readers, Regressions,
                         testing::Values("screenAndPrefab", "prefsFile", "script", "soundRecipe",
                                         "settingsFile", "notificationsFile", "analyticsFile",
                                         "goalLines"),
                         [](const auto& info) { return info.param; });

}  // namespace
