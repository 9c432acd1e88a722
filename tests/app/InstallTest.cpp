// The game as a player gets it: installed under a prefix, started from elsewhere.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Gives the command's exit status, or -1 when the shell did not exit normally, so a comparison
// with 0 fails then too.
int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, TheInstalledGameRunsToTheMapFromAnotherFolder) {
    fs::path root = fs::temp_directory_path() / ("qz-install-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::path prefix = root / "prefix", elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    // Everything below needs the installed files, so a failed install ends the test here.
    ASSERT_EQ(
        run("cmake --install '" QZ_BUILD_DIR "' --prefix '" + prefix.string() + "' >/dev/null"), 0);
    for (const char* part :
         {"bin/quizzlo", "share/quizzlo/assets/scenes/LoadScene.json",
          "share/quizzlo/assets/fonts/DejaVuSans-Bold.ttf", "share/quizzlo/assets/fonts/LICENSE",
          "share/applications/quizzlo.desktop", "share/icons/hicolor/scalable/apps/quizzlo.svg",
          "share/metainfo/com.quizzlo.game.metainfo.xml", "share/man/man6/quizzlo.6.gz",
          "share/doc/quizzlo/copyright", "share/doc/quizzlo/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(prefix / part)) << part;
    // The Debian layout (games/, no font of its own) is the .deb's alone.
    EXPECT_FALSE(fs::exists(prefix / "games"));

    // The script's own expect-scene makes the run fail if the map is not reached after four
    // seconds.
    std::ofstream(elsewhere / "to-map.txt") << "wait 4\nexpect-scene MapsLevel\n";
    // The data folder, script and screenshot are relative paths, so they land in this folder only
    // because of the cd. Unsetting the variable keeps a developer's own QUIZZLO_ASSETS from
    // standing in for the installed assets.
    std::string game = "cd '" + elsewhere.string() +
                       "' && env -u QUIZZLO_ASSETS " QZ_EMULATOR " '" +
                       (prefix / "bin" / "quizzlo").string() + "' --headless --data-dir data ";
    EXPECT_EQ(run(game + "--script to-map.txt --screenshot map.png 2>/dev/null"), 0);
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "map.png"));
    // The asset check goes over the installed copy, where a file the install rules forgot would be
    // absent.
    EXPECT_EQ(run(game + "--check-assets >/dev/null 2>&1"), 0);
    fs::remove_all(root);
}

}  // namespace
