#include "fuzz/FuzzEntries.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/RecipeCost.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/RecipeRenderer.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "game/HeadlessGame.h"
#include "game/screens/GoalLines.h"
#include "game/services/SettingsCheck.h"
#include "game/services/SystemClock.h"
#include "game/services/desktop/JsonNotificationService.h"
#include "game/services/desktop/JsonlAnalyticsSdk.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Millions of inputs would each leave log lines; the readers' answers are what matters here.
void silenceLogs() {
    static bool silenced = false;
    if (!silenced) eng::setLogSink([](const std::string&) {});
    silenced = true;
}

// A folder of this process's own, emptied before each input, in memory where the system has it.
class Scratch {
public:
    Scratch() {
        fs::path base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "qz-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // An empty folder holding only `name` with bytes in it; its path.
    std::string holding(const std::string& name, std::string_view bytes) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_, ec)) fs::remove_all(entry.path(), ec);
        std::ofstream(dir_ / name, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
        return (dir_ / name).string();
    }
    const fs::path& dir() const { return dir_; }
    bool holdsAside() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_, ec))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                return true;
        return false;
    }

private:
    fs::path dir_;
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

// One headless engine for the whole run, as the asset check and scripts use it.
HeadlessGame& game() {
    silenceLogs();
    static HeadlessGame g(QZ_SOURCE_ASSETS, QZ_FONT_DIR);
    return g;
}

}  // namespace

bool screenAndPrefab(std::string_view bytes) {
    HeadlessGame& g = game();
    std::string file = scratch().holding("Fuzzed.json", bytes);
    bool screenLoads = g.engine->checkFile(file, false).empty();
    bool prefabLoads = g.engine->checkFile(file, true).empty();
    return screenLoads || prefabLoads;
}

bool prefsFile(std::string_view bytes) {
    silenceLogs();
    Scratch& s = scratch();
    s.holding(eng::PrefsFile::kFileName, bytes);
    std::string error;
    auto prefs = eng::Prefs::openFile(s.dir().string(), error);
    if (!prefs) return false;
    bool readAsGood = !s.holdsAside();
    // Whatever was read must also save.
    prefs->setInt("fuzz", prefs->getInt("fuzz", 0) + 1);
    return prefs->save() && readAsGood;
}

bool script(std::string_view bytes) {
    HeadlessGame& g = game();
    std::string error;
    auto runner = eng::ScriptRunner::parse(std::string(bytes), error);
    if (!runner) return false;
    // A fuzzed screenshot line could name any file on the machine: such scripts are only parsed.
    std::istringstream lines{std::string(bytes)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string verb;
        if (words >> verb && verb == "screenshot") return true;
    }
    g.engine->openSceneNow("Sandbox");
    // A few seconds of play is enough to reach every command of a short script.
    for (int frame = 0; frame < 240 && runner->beforeFrame(*g.engine); ++frame) g.engine->frame();
    return !runner->failed();
}

bool soundRecipe(std::string_view bytes) {
    silenceLogs();
    std::string error;
    auto json = eng::parseJson(bytes, error);
    if (!json) return false;
    eng::SoundRecipe recipe;
    try {
        recipe = eng::RecipeReader::read(*json);
    } catch (const eng::RecipeError&) {
        return false;
    }
    // The reader has checked the whole recipe, its cost too; rendering one the size of the
    // game's music would leave the fuzzer a few inputs a second to search with.
    constexpr double kRenderedWork = 4;
    if (eng::RecipeCost::of(recipe).work > kRenderedWork) return true;
    eng::AudioClip clip;
    eng::RecipeRenderer::render(recipe, clip);
    return true;
}

bool settingsFile(std::string_view bytes) {
    silenceLogs();
    Scratch& s = scratch();
    s.holding("settings.json", bytes);
    return checkSettingsFile(s.dir().string()).empty();
}

bool notificationsFile(std::string_view bytes) {
    silenceLogs();
    Scratch& s = scratch();
    std::string file = s.holding("notifications.json", bytes);
    JsonNotificationService reminders(file, false);
    reminders.registerChannel({"fuzz", "fuzz", "fuzz"});
    return reminders.send({}, "fuzz") > 0 && !s.holdsAside();
}

bool analyticsFile(std::string_view bytes) {
    silenceLogs();
    Scratch& s = scratch();
    std::string file = s.holding("analytics.jsonl", bytes);
    JsonlAnalyticsSdk analytics(file, std::make_shared<SystemClock>());
    analytics.logEvent("Fuzz", "FUZZ", 1);
    return !s.holdsAside();
}

bool goalLines(std::string_view bytes) {
    silenceLogs();
    return GoalLines::read(scratch().holding("en.json", bytes)).problems.empty();
}

}  // namespace fuzz
