/*
 * Checks in which order the program looks for its assets, using small folder trees made under the
 * temp directory. The fixture plants a marker file in chosen places and builds an AssetLocation
 * from three paths inside the same root, so the real install and environment play no part. The
 * tests then compare what find() returns with the place that should win.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/AssetLocation.h"

namespace fs = std::filesystem;

namespace {

class AssetLocationTest : public ::testing::Test {
protected:
    // root_ has its initialiser below, which runs before this body, so leftovers of an earlier
    // process with the same id are cleared first.
    AssetLocationTest() { fs::remove_all(root_); }
    ~AssetLocationTest() override { fs::remove_all(root_); }

    // A folder that holds the game's first screen.
    std::string assetsAt(const std::string& relative) const {
        fs::path dir = root_ / relative;
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "LoadScene.json") << "{}";
        return dir.string();
    }
    // The program in prefix/bin (a plain install, the tar.gz) or prefix/games (the .deb).
    AssetLocation where(const char* programs = "bin") const {
        // The empty last part makes the path end in a separator, as in pkg/bin/.
        return {(root_ / "pkg" / programs / "").string(), (root_ / "env").string(),
                (root_ / "src").string()};
    }

    fs::path root_ = fs::temp_directory_path() / ("qz-assets-" + std::to_string(getpid()));
};

// The lists shrink from the front, so each place wins only once those ahead of it are gone.
TEST_F(AssetLocationTest, TakesTheFirstPlaceThatHoldsTheAssets) {
    struct Case {
        const char* name;
        const char* programs;
        std::vector<std::string> present;
        std::string expected;
    };
    const Case cases[] = {
        {"beside the executable before all",
         "bin",
         {"pkg/bin/assets", "pkg/share/quizzlo/assets", "env", "src"},
         "pkg/bin/assets"},
        {"the install prefix before the variable",
         "bin",
         {"pkg/share/quizzlo/assets", "env", "src"},
         "pkg/share/quizzlo/assets"},
        {"a game installed in games/ finds the same prefix",
         "games",
         {"pkg/share/quizzlo/assets", "env", "src"},
         "pkg/share/quizzlo/assets"},
        {"the variable before the source tree", "bin", {"env", "src"}, "env"},
        {"the source tree last", "games", {"src"}, "src"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one root, so a folder left from the last case could win this one.
        fs::remove_all(root_);
        for (const std::string& p : c.present) assetsAt(p);
        EXPECT_EQ(fs::path(where(c.programs).find()), root_ / c.expected);
    }
}

TEST_F(AssetLocationTest, AFolderWithoutTheFirstScreenDoesNotCount) {
    fs::create_directories(root_ / "pkg" / "bin" / "assets");  // empty: a half-unpacked archive
    std::string env = assetsAt("env");
    EXPECT_EQ(where().find(), env);
    fs::remove_all(root_);
    EXPECT_EQ(where().find(), "");
    EXPECT_EQ(AssetLocation{}.candidates().size(), 0u);
}

}  // namespace
