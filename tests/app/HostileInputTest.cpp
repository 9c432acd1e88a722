// Hostile data folders and asset copies, each met by the program as a player starts it: one
// clear message, the right exit status, nothing lost, never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

// Well-formed JSON, 100,000 arrays one inside the other, so nothing but its depth can make a
// reader give up.
const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');
// The progress most cases plant and expect back unchanged; muh2 and muh3 show that the whole store
// was read and not just its first key.
const std::string kProgress = R"({"muh1": 5, "muh2": 5, "muh3": 1})";

// The game's assets seen through links, but for one file written anew: the copy of a player
// whose install was tampered with.
class AssetCopy {
public:
    void replace(const std::string& relPath, const std::string& text) {
        fs::path target = dir.path() / relPath;
        // Each folder on the way becomes real, its other entries links to the originals.
        fs::path original = QZ_SOURCE_ASSETS, here = dir.path();
        // For scenes/LoadScene.json the first round links everything in the root but scenes, and
        // the second links everything in scenes but LoadScene.json. The loop ends when the
        // original is no longer a folder.
        for (const auto& part : fs::path(relPath)) {
            if (!fs::is_directory(original)) break;
            fs::create_directories(here);
            for (const auto& e : fs::directory_iterator(original)) {
                fs::path link = here / e.path().filename();
                // The part being replaced gets no link, or the write below would go through it
                // into the source tree. symlink_status looks at the link itself and not at its
                // target.
                if (e.path().filename() != part && !fs::exists(fs::symlink_status(link)))
                    fs::create_symlink(e.path(), link);
            }
            original /= part;
            here /= part;
        }
        std::ofstream(target, std::ios::binary) << text;
    }
    std::string env() const { return "QUIZZLO_ASSETS=" + dir.str(); }
    TempDir dir;
};

std::string assetText(const std::string& relPath) {
    std::ifstream in(fs::path(QZ_SOURCE_ASSETS) / relPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A script that starts a fresh install, opens level 1 and wins it.
std::string winLevelOne() {
    // The expect-scene line stops the script early if 25 frames were not enough to reach the map,
    // rather than letting the taps fall on another screen.
    std::string s = "frames 25\nexpect-scene MapsLevel\ntap-object MapsLevelBtn1\nframes 3\n";
    // The number picks the object to tap, so arrObjText0 is tapped three times, arrObjText1 once,
    // arrObjText2 four times and arrObjText3 twice.
    for (int digit : {0, 0, 0, 1, 2, 2, 2, 2, 3, 3})
        s += "tap-object arrObjText" + std::to_string(digit) + "\n";
    return s + "frames 30\n";
}

// Level 43's screen with one of its digits moved where no float reaches: Box2D's assertion
// aborted the game (exit 134) when the screen opened, and the asset check passed it.
std::string level43BeyondFloats() {
    auto screen = nlohmann::json::parse(assetText("scenes/GamesScene50.json"));
    // 1e39 fits a double, so the JSON parses, but it is past the largest float, about 3.4e38. The
    // refusal must therefore come from the field's own range check. Object 16 has to be
    // arrObjText0, which the cases expect to be named.
    screen["objects"][16]["position"][1] = 1e39;
    return screen.dump();
}

// Within every field's range, yet 12 s of one core and 1.1 GB at every start.
const char* const kCostlyRecipe =
    R"({"parts": [{"wave": "noise", "length": 120, "scatter": {"count": 50},
    "filter": [{"type": "lowpass", "cutoff": 900, "stages": 4}, {"type": "lowpass", "cutoff": 900, "stages": 4},
               {"type": "lowpass", "cutoff": 900, "stages": 4}, {"type": "lowpass", "cutoff": 900, "stages": 4}]}]})";

// The folders of one case, kept until its test ends so that they outlive the program's run.
// Scripts go in scratch and not in data, because the test looks at every name in the data folder.
struct Planted {
    TempDir data, scratch;
    AssetCopy assets;
    bool assetsCopied = false;
    std::string script(const std::string& text) { return scratch.file("script.txt", text); }
    void pipe(const std::string& name) {
        // Opening a pipe for reading waits until someone opens it for writing, and nobody does
        // here, so a program that opens it plainly would hang. A failed ASSERT leaves only this
        // function; the test has to ask for it afterwards.
        ASSERT_EQ(::mkfifo((data.path() / name).c_str(), 0644), 0);
    }
    void copyAssetsWith(const std::string& relPath, const std::string& text) {
        assets.replace(relPath, text);
        // Without this the test would run the program on its usual assets and the planted file
        // would go unseen.
        assetsCopied = true;
    }
};

// One row of the table: what to plant, then the exit status, a piece of the error output and the
// state of the data folder to expect. An empty progress means the store is not opened afterwards.
struct HostileCase {
    const char* name;
    std::function<std::string(Planted&)> plant;  // fills the folders; returns the arguments
    int code;
    const char* message;
    std::vector<std::string> present, absent;  // in the data folder; ".damaged-*" any stamp
    std::map<std::string, int32_t> progress;   // what the store reads afterwards
};
// GoogleTest finds this by its name and signature; without it a failing case would be printed as
// raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// Thirty frames is the default for cases that only need a start; those that play a level or open a
// given screen pass their own arguments.
std::string play(const Planted& s, const std::string& more = "--frames 30") {
    return "--headless --data-dir " + s.data.str() + " " + more;
}

// The table is built before main, so its lambdas capture nothing and touch no folder until the
// test hands them its own Planted.
const HostileCase kCases[] = {
    {"PrefsNestedDeepKeptAsideAndTheBackupRead",
     [](Planted& s) {
         // The key is a real one and only its value is too deep. The case also expects prefs.json
         // to be gone: the damaged file is moved and not copied, and the progress is then read
         // from the backup.
         s.data.file("prefs.json", "{\"muh1\": " + kDeep + "}");
         s.data.file("prefs.json.bak", kProgress);
         return play(s);
     },
     0,
     "is damaged; kept as",
     {"prefs.json.damaged-*", "prefs.json.bak"},
     {"prefs.json"},
     {{"muh1", 5}, {"muh2", 5}, {"muh3", 1}}},
    {"TruncatedPrefsKeptAsideAndTheBackupRead",
     [](Planted& s) {
         // Cut off inside the second key. The readable part holds muh1 alone, so finding muh2 and
         // muh3 afterwards proves that the backup was used.
         s.data.file("prefs.json", "{\"muh1\": 5, \"mu");
         s.data.file("prefs.json.bak", kProgress);
         return play(s);
     },
     0,
     "is damaged; kept as",
     {"prefs.json.damaged-*", "prefs.json.bak"},
     {},
     {{"muh1", 5}, {"muh2", 5}, {"muh3", 1}}},
    {"ScheduleNestedDeepKeptAsideAndRewritten",
     [](Planted& s) {
         // No backup is planted for the schedule. Both the set-aside file and a new
         // notifications.json must be there after the same run, with the player's progress
         // untouched.
         s.data.file("notifications.json", kDeep);
         s.data.file("prefs.json", kProgress);
         return play(s);
     },
     0,
     "notifications.json was damaged; set aside",
     {"notifications.json.damaged-*", "notifications.json"},
     {},
     {{"muh1", 5}, {"muh2", 5}, {"muh3", 1}}},
    {"ScreenWithANumberNoDoubleHoldsShowsTheErrorScreen",
     [](Planted& s) {
         // A double ends near 1.8e308, so 1e400 fails in the JSON parser itself, before any field
         // is looked at.
         s.copyAssetsWith("scenes/LoadScene.json",
                          R"({"objects":[{"name":"a","position":[1e400,0]}]})");
         s.data.file("prefs.json", kProgress);
         return play(s);
     },
     1,
     "LoadScene.json: malformed JSON: [json.exception.out_of_range.406] number overflow",
     {"prefs.json"},
     {},
     {{"muh1", 5}, {"muh2", 5}, {"muh3", 1}}},
    {"PrefabWithANumberNoDoubleHoldsIsAnAssetCheckLine",
     [](Planted& s) {
         // Only the asset check runs, with no data folder given, so this case expects nothing of
         // the files or the store.
         s.copyAssetsWith("Prefabs/GameWins.json", R"({"objects":[{"name":"w","scale":1e999}]})");
         return std::string("--check-assets");
     },
     1,
     "Prefabs/GameWins.json: malformed JSON",
     {},
     {},
     {}},
    {"SettingsWithANumberNoDoubleHoldsRunsWithoutAds",
     [](Planted& s) {
         // Settings the game can do without: unlike a broken screen, they leave the exit status at
         // 0.
         s.copyAssetsWith("settings.json", R"({"adsDelaySeconds": 1e400})");
         return play(s);
     },
     0,
     "No ad settings: the game runs without ads",
     {},
     {},
     {}},
    {"SoundRecipeWithANumberNoDoubleHoldsIsSkipped",
     [](Planted& s) {
         std::string recipe = assetText("sounds/bomb.json");
         // Only the peak values of the shipped recipe change, so the overflowing number is the one
         // thing wrong with it.
         s.copyAssetsWith(
             "sounds/bomb.json",
             std::regex_replace(recipe, std::regex("\"peak\": [0-9.]+"), "\"peak\": 1e400"));
         return play(s);
     },
     0,
     "audio: sounds/bomb.json: is not valid JSON",
     {},
     {},
     {}},
    {"APositionNoFloatHoldsIsAnAssetCheckLine",
     [](Planted& s) {
         // The same screen goes through the asset check here and through the game in the next
         // case; both must name the object and the field.
         s.copyAssetsWith("scenes/GamesScene50.json", level43BeyondFloats());
         return std::string("--check-assets");
     },
     1,
     "GamesScene50.json: object 'arrObjText0', field 'position': number out of range",
     {},
     {},
     {}},
    {"APositionNoFloatHoldsShowsTheErrorScreen",
     [](Planted& s) {
         s.copyAssetsWith("scenes/GamesScene50.json", level43BeyondFloats());
         return play(s, "--scene GamesScene50 --frames 5");
     },
     1,
     "object 'arrObjText0', field 'position': number out of range",
     {},
     {},
     {}},
    {"ACostlyRecipeIsRefusedAndTheGamePlaysOn",
     [](Planted& s) {
         // The cost is over thirteen times the limit of 8000 s. The level is won again on a store
         // that already holds progress, so muh2 must stay at 5 and not drop to the 1 that a first
         // win gives.
         s.copyAssetsWith("sounds/bomb.json", kCostlyRecipe);
         s.data.file("prefs.json", kProgress);
         return play(s, "--script " + s.script(winLevelOne()));
     },
     0,
     "audio: sounds/bomb.json: costs 108165 s of sound made to render; a recipe may cost at most "
     "8000 s",
     {"prefs.json"},
     {},
     {{"muh1", 5}, {"muh2", 5}, {"muh3", 1}}},
    {"ACostlyRecipeIsAnAssetCheckLine",
     [](Planted& s) {
         s.copyAssetsWith("sounds/bomb.json", kCostlyRecipe);
         return std::string("--check-assets");
     },
     1,
     "sounds/bomb.json: costs 108165 s",
     {},
     {},
     {}},
    {"TwoObjectsOfOneNameAreALoadError",
     [](Planted& s) {
         // The two logos sit at different depths, so names must be unique across the whole screen
         // and not only among siblings.
         s.copyAssetsWith(
             "scenes/LoadScene.json",
             R"({"objects":[{"name":"logo"},{"name":"bar","children":[{"name":"logo"}]}]})");
         return play(s);
     },
     1,
     "object 'logo', field 'name': two objects are named 'logo': 'logo' and 'bar/logo'",
     {},
     {},
     {}},
    {"TwoObjectsOfOneNameInAPrefabAreAnAssetCheckLine",
     [](Planted& s) {
         // Here the twins are siblings, so both paths in the message read the same.
         s.copyAssetsWith(
             "Prefabs/GameWins.json",
             R"({"objects":[{"name":"w","children":[{"name":"spark"},{"name":"spark"}]}]})");
         return std::string("--check-assets");
     },
     1,
     "GameWins.json: object 'spark', field 'name': two objects are named 'spark': 'w/spark' and "
     "'w/spark'",
     {},
     {},
     {}},
    {"ObjectNameThatIsNotTextIsALoadError",
     [](Planted& s) {
         s.copyAssetsWith("scenes/LoadScene.json", R"({"objects":[{"name":[1,2]}]})");
         return play(s);
     },
     1,
     "field 'name': expected a string, got [1,2]",
     {},
     {},
     {}},
    {"AWinIsOneSaveHoldingTheNextUnlock",
     [](Planted& s) { return play(s, "--script " + s.script(winLevelOne())); },
     0,
     "",
     {"prefs.json"},
     {"prefs.json.bak", "prefs.json.tmp"},
     {{"muh1", 5}, {"muh2", 1}}},
    {"ALinkPlantedAsTheScratchFileIsNotWrittenThrough",
     [](Planted& s) {
         // A save that opened this name and wrote would follow the link and overwrite victim.txt.
         // The test reads that file back at the end, and the link itself must be gone.
         fs::create_symlink(s.scratch.file("victim.txt", "not yours"),
                            s.data.path() / "prefs.json.tmp");
         return play(s, "--script " + s.script(winLevelOne()));
     },
     0,
     "",
     {"prefs.json"},
     {"prefs.json.tmp"},
     {{"muh1", 5}, {"muh2", 1}}},
    {"APipeAsPrefsIsSetAsideWithoutWaiting",
     [](Planted& s) {
         // The kind of file has to be found out before it is opened, or the start would wait on
         // the pipe.
         s.pipe("prefs.json");
         s.data.file("prefs.json.bak", kProgress);
         return play(s);
     },
     0,
     "prefs.json is not a regular file; kept as",
     {"prefs.json.damaged-*", "prefs.json.bak"},
     {},
     {{"muh1", 5}, {"muh2", 5}, {"muh3", 1}}},
    {"APipeAsTheScheduleIsSetAsideWithoutWaiting",
     [](Planted& s) {
         s.pipe("notifications.json");
         s.data.file("prefs.json", kProgress);
         return play(s);
     },
     0,
     "notifications.json was not a regular file; set aside",
     {"notifications.json.damaged-*", "notifications.json"},
     {},
     {{"muh1", 5}, {"muh2", 5}, {"muh3", 1}}},
    {"ScriptFramesPastTheirRangeAreAScriptError",
     [](Planted& s) { return play(s, "--script " + s.script("frames 2\nframes 3000000000\n")); },
     2,
     "script line 2: '3000000000' is out of range",
     {},
     {"prefs.json"},
     {}},
    {"TheLargestStoredReminderIdReadsAndTheScheduleIsRenewed",
     [](Planted& s) {
         // The id is the largest a 32-bit int holds, so counting one past it would overflow the
         // int that send returns. The entry still counts as readable, odd fire_at and all: nothing
         // may be set aside.
         s.data.file(
             "notifications.json",
             R"([{"id":2147483647,"channel":"notify_1","title":"t","text":"t","small_icon":"a",)"
             R"("large_icon":"b","color":[1,1,1,1],"fire_at":"x"}])");
         s.data.file("prefs.json", kProgress);
         return play(s);
     },
     0,
     "",
     {"notifications.json", "prefs.json"},
     {"notifications.json.damaged-*"},
     {{"muh1", 5}, {"muh2", 5}, {"muh3", 1}}},
    {"ADataFolderThatIsAFileIsRefused",
     [](Planted& s) {
         // play() is not used, since it would pass the case's real data folder instead of this
         // file.
         std::string file = s.scratch.file("not-a-folder", "x");
         return "--headless --data-dir " + file + " --frames 5";
     },
     2,
     "is not a folder",
     {},
     {},
     {}},
};

// Data-folder names with any ".damaged-<stamp>" written as ".damaged-*".
std::set<std::string> namesIn(const TempDir& dir) {
    // Being a set, it folds several set-aside copies of one file into a single name.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path()))
        names.insert(std::regex_replace(e.path().filename().string(),
                                        std::regex("\\.damaged-[0-9-]+$"), ".damaged-*"));
    return names;
}

class HostileInput : public testing::TestWithParam<HostileCase> {};

// Plants the case, runs the program once, then checks its exit and messages, the names left in the
// data folder and last the stored progress.
TEST_P(HostileInput, OneMessageTheRightExitAndNothingLost) {
    const HostileCase& c = GetParam();
    Planted s;
    std::string args = c.plant(s);
    // A pipe that could not be made would leave the case without its hostile file, and the run
    // would prove nothing.
    if (HasFatalFailure()) return;
    ProgramRun r = runQuizzlo(args, s.assetsCopied ? s.assets.env() : "");

    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The C++ runtime prints this word when an uncaught exception ends the program.
    EXPECT_EQ(r.err.find("terminate"), std::string::npos) << r.err;
    auto names = namesIn(s.data);
    for (auto& n : c.present) EXPECT_TRUE(names.count(n)) << n << " is gone";
    for (auto& n : c.absent) EXPECT_FALSE(names.count(n)) << n << " is left";
    // A starred name is no real file on disk, so it passes by its .damaged- part and not by its
    // type. Links are not followed in the first test, so a link to a plain file fails.
    for (auto& n : names)
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.data.path() / n)) ||
                    n.find(".damaged-") != std::string::npos || fs::is_directory(s.data.path() / n))
            << n << " is neither a plain file nor set aside";
    if (fs::exists(s.scratch.path() / "victim.txt")) {
        EXPECT_EQ(s.scratch.read("victim.txt"), "not yours");
    }
    if (c.progress.empty()) return;
    std::string error;
    // The folder's names were collected above, so whatever opening the store does to the folder
    // cannot alter those checks.
    auto prefs = eng::Prefs::openFile(s.data.str(), error);
    ASSERT_TRUE(prefs) << error;
    std::map<std::string, int32_t> found;
    for (auto& k : prefs->keys()) found[k] = prefs->getInt(k, 0);
    // Whole maps are compared, so an extra key fails as well, such as a level unlocked too early.
    EXPECT_EQ(found, c.progress);
}

// A start says so once, however many parts of the game learn of it.
TEST(HostileRecipe, IsOneLineOfAStart) {
    Planted s;
    s.copyAssetsWith("sounds/bomb.json", kCostlyRecipe);
    ProgramRun r = runQuizzlo(play(s), s.assets.env());
    EXPECT_EQ(r.code, 0) << r.err;
    size_t lines = 0;
    // Counts each mention of the path, so a second report fails the test even if it is worded
    // differently.
    for (size_t at = r.err.find("sounds/bomb.json"); at != std::string::npos;
         at = r.err.find("sounds/bomb.json", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << r.err;
}

// GoogleTest allows only letters, digits and underscores in these names, and each must be unique,
// hence the run-together case names.
INSTANTIATE_TEST_SUITE_P(Inputs, HostileInput, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
