// A player earns a hint by video and reads it, played from a script: once through the driver,
// watching what the player sees frame by frame, and once through the game program itself.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "HelpRun.h"
#include "engine/automation/ScriptRunner.h"
#include "game/services/GameServices.h"

namespace fs = std::filesystem;

namespace {

// Both PlayerScript tests play this one script, in process through ScriptRunner and as the
// program's --script argument, so a change to it has to suit both.
const std::string kScript = std::string(QZ_TEST_FIXTURES) + "/hint_by_video.script";
const char* kShots[] = {"hint-shop.png", "hint-video-playing.png", "hint-video-watched.png",
                        "hint-received.png", "hint-text.png"};

// A data folder in which level 3 is reached and no hint or skip is stored.
struct DataFolder {
    // The process id and the test name keep folders apart when several tests run at once. This
    // initialiser runs before the constructor's body, which relies on the path.
    fs::path dir = fs::temp_directory_path() /
                   ("qz-hints-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    DataFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir / "shots");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a game opens the folder.
        std::ofstream(dir / "prefs.json") << R"({"muh1": 5, "muh2": 5, "muh3": 1})";
    }
    ~DataFolder() { fs::remove_all(dir); }
    nlohmann::json prefs() const {
        std::ifstream in(dir / "prefs.json");
        // With exceptions turned off, a missing or broken file gives a discarded value instead of
        // a throw, and the caller's is_object() check turns that into a readable failure.
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Screenshots go where QZ_HINTS_SHOTS says (to refresh docs/), else next to the data.
    static fs::path shots(const fs::path& fallback) {
        const char* dir = std::getenv("QZ_HINTS_SHOTS");
        return dir ? fs::path(dir) : fallback;
    }
};

TEST(PlayerScript, EarnsAHintByVideoAndReadsIt) {
    // Declared before the driver so that it is destroyed after it: the folder must outlive the
    // game that uses it.
    DataFolder data;
    DriverOptions o = quiet();
    o.dataDir = data.dir.string();
    Driver d(o);
    GameServices::installAds(nullptr);  // the desktop's video, watched in its overlay
    std::string error;
    auto script = eng::ScriptRunner::load(kScript, error);
    ASSERT_TRUE(script) << error;

    fs::path cwd = fs::current_path();
    fs::current_path(data.dir / "shots");
    ASSERT_TRUE(d.open("LoadScene"));
    std::set<std::string> toasts;
    bool videoUp = false;
    while (script->beforeFrame(d.engine())) {
        d.frames(1);
        // A toast stays up for many frames, but the set keeps each text once. Comparing the whole
        // set afterwards also proves that no other toast appeared on the way.
        if (d.shown("mTextToast")) toasts.insert(d.get<eng::Label>("mTextToast")->text);
        // Latched, because the countdown is up for only part of the run and has to be remembered
        // after the loop ends.
        videoUp = videoUp || d.shown("mTextCountdown");
    }
    // Put back before the next ASSERT, which would return from the test and leave the process
    // standing in a folder that DataFolder is about to delete.
    fs::current_path(cwd);
    ASSERT_FALSE(script->failed()) << script->failure();

    EXPECT_TRUE(videoUp);
    EXPECT_EQ(toasts, std::set<std::string>{"You received 1 Hint."});
    ASSERT_TRUE(d.shown("mPanelIcHint"));
    EXPECT_EQ(d.get<eng::Label>("mHintText")->text, "Press the button POKE! to spill 3 bottles.");
    EXPECT_TRUE(d.shown("mHintText"));
    EXPECT_EQ(d.prefs().getInt(ControlGames::TEXT_HINT_AMOUNT, -1), 1);
    EXPECT_EQ(d.prefs().getInt(levelKey(3), -1), ControlGames::LEVEL_HINT);
}

TEST(PlayerScript, RunsThroughTheGameProgram) {
    DataFolder data;
    fs::path shots = DataFolder::shots(data.dir / "shots");
    // The cd comes first so that screenshots with relative names land in the shots folder.
    // QZ_EMULATOR and QZ_BINARY are string literals joined to their neighbours at compile time,
    // and both output streams go to one file so that a failure can print them.
    std::string cmd = "cd '" + shots.string() +
                      "' && " QZ_EMULATOR " " QZ_BINARY " --headless --data-dir '" +
                      data.dir.string() + "' --script '" + kScript + "' > '" +
                      (data.dir / "out.txt").string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream out(data.dir / "out.txt");
    std::string said((std::istreambuf_iterator<char>(out)), {});
    // std::system returns a wait status, not an exit code, and WEXITSTATUS means something only
    // after a normal exit. On Linux an exit code of 1 arrives here as 256.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << said;

    nlohmann::json prefs = data.prefs();
    ASSERT_TRUE(prefs.is_object()) << "prefs.json unreadable";
    EXPECT_EQ(prefs.value(ControlGames::TEXT_HINT_AMOUNT, -1), 1);
    EXPECT_EQ(prefs.value(levelKey(3), -1), ControlGames::LEVEL_HINT);
    for (const char* shot : kShots) {
        fs::path p = shots / shot;
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_GT(fs::file_size(p), 10000u) << p;
    }
}

class PanelPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(PanelPicture, IsDrawnWithItsArt) {
    DataFolder data;
    HelpRun r;
    // The panel's name decides the setup. "mPanelHintShop" gives hint and shop, so the counters
    // are 0 and the hint button is pressed. "mPanelIcHint" gives hint and text, so the level
    // starts as already hinted and the press goes straight to the text. "mPanelSkip" gives none of
    // the three, so 3 skips are stored and the skip button is pressed.
    bool hint = std::string(GetParam()).find("Hint") != std::string::npos;
    bool shop = std::string(GetParam()).find("Shop") != std::string::npos;
    bool text = std::string(GetParam()) == "mPanelIcHint";
    r.play(3, {.status = text ? ControlGames::LEVEL_HINT : ControlGames::LEVEL_PLAY,
               .hints = shop ? 0 : 3,
               .skips = shop ? 0 : 3});
    ASSERT_TRUE(r.d.tapObject(hint ? "buttonHint" : "buttonSkip"));
    r.d.frames(20);
    ASSERT_EQ(r.panelShown(), GetParam());
    fs::path p =
        DataFolder::shots(data.dir / "shots") / (std::string("panel-") + GetParam() + ".png");
    ASSERT_TRUE(r.d.engine().screenshot(p.string()));
    // The size is only a rough sign that something was drawn; the picture's content is not
    // compared.
    EXPECT_GT(fs::file_size(p), 10000u);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelPicture,
                         ::testing::Values("mPanelHint", "mPanelIcHint", "mPanelHintShop",
                                           "mPanelSkip", "mPanelSkipShop"));

}  // namespace
