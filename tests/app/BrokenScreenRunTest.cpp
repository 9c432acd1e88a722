// A headless run that opens, from the map, a level screen that does not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// The game's assets with level 1's screen misspelling a field.
struct BrokenLevelOne {
    // The assets are copied in full and not linked, since the constructor rewrites one of them.
    // The data folder starts empty, so each run is a fresh install.
    TempDir copy, data;
    BrokenLevelOne() {
        fs::copy(QZ_SOURCE_ASSETS, copy.path() / "assets", fs::copy_options::recursive);
        fs::path file = copy.path() / "assets" / "scenes" / "GamesScene9.json";
        nlohmann::json screen = nlohmann::json::parse(std::ifstream(file));
        // Object 1 has to be clueNote, the name the last test looks for in the message.
        screen["objects"][1]["positon"] = {0, 0};
        std::ofstream(file) << screen.dump(2);
    }
    ProgramRun play(const std::string& script) {
        std::string file = copy.file("script.txt", script);
        return runQuizzlo("--headless --data-dir " + data.str() + " --script " + file,
                          "QUIZZLO_ASSETS=" + (copy.path() / "assets").string());
    }
};

// Both tests share these steps; level 1 is the screen GamesScene9.
const char* kToLevelOne = "wait 1\nexpect-scene MapsLevel\ntap-object MapsLevelBtn1\nwait 0.5\n";

// Here the script itself fails: its last line finds the error screen where the level should be.
TEST(BrokenScreenRun, ExpectingTheLevelFailsOnTheErrorScreen) {
    BrokenLevelOne game;
    ProgramRun r = game.play(std::string(kToLevelOne) + "expect-scene GamesScene9\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("expected the screen 'GamesScene9', found 'the error screen of "
                         "GamesScene9"),
              std::string::npos)
        << r.err;
}

// Every script step holds here, so the exit status of 1 can only come from the load error, which
// going back must not erase.
TEST(BrokenScreenRun, ExitsOneEvenAfterGoingBackToTheMap) {
    BrokenLevelOne game;
    ProgramRun r = game.play(std::string(kToLevelOne) +
                             "tap-object ErrorBack\nwait 0.5\nexpect-scene MapsLevel\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.find("quizzlo: script line"), std::string::npos) << "the script held";
    EXPECT_NE(r.err.find("GamesScene9.json: object 'clueNote', field 'positon'"), std::string::npos)
        << r.err;
}

}  // namespace
