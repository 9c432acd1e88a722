/*
 * Finds out whether each level can be won by playing it. checkLevels goes through the levels in
 * order, gives each solution script to play() and turns the Outcome into report lines; a wrong
 * answer's script gets a second game of its own. The game keeps state in statics such as
 * ControlData::mLevel and ControlGames::inStatus, so the games run one after another, and play()
 * reads the result before it ends the session.
 */
#include "app/LevelCheck.h"

#include <filesystem>
#include <optional>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "game/GameSession.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/LevelSolutions.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// At 60 frames a second this is ten seconds of game time, after which a loader that never reaches
// the map is given up.
constexpr int kLoaderFramesAtMost = 600;

// The two flags count only while failure is empty; a game that broke off leaves both false.
struct Outcome {
    std::string failure;  // the level could not be played to the script's end
    bool won = false, nextUnlocked = false;
};

// One game from a fresh store in which every level before `level` is won, the level opened as
// the map's button opens it, and the script played.
Outcome play(const eng::ClassRegistry& classes, const std::string& assets,
             const std::string& fontDir, uint64_t seed, int level, const std::string& file) {
    Outcome out;
    // The game's chatter while it is played says nothing about the check; its outcome does.
    struct Quiet {
        // The destructor puts the former sink back on the early return as well as at the end.
        // Because quiet is declared before the engine, it is destroyed after it, so the engine's
        // teardown is silent too.
        eng::LogSink before = eng::setLogSink([](const std::string&) {});
        ~Quiet() { eng::setLogSink(before); }
    } quiet;
    std::string error;
    std::optional<eng::ScriptRunner> script = eng::ScriptRunner::load(file, error);
    if (!script) {
        out.failure = error;
        return out;
    }
    eng::HeadlessPlatform platform(1280, 720, fontDir);
    eng::Prefs prefs;
    // For level 3, levels 1 and 2 are stored as won; for level 1 nothing is. The level under test
    // is left out, so a win read at the end comes from this game.
    for (int l = 1; l < level; ++l) prefs.setInt(ControlData::levelKey(l), ControlGames::LEVEL_WIN);
    eng::EngineConfig config;
    config.assetsDir = assets;
    config.fontDir = fontDir;
    config.loadSounds = false;
    config.seed = seed;
    eng::Engine engine(platform, prefs, classes, config);
    beginGameSession(engine);
    engine.openSceneNow("LoadScene");
    // If the cap runs out first, the block that opens the level is skipped and the scene test
    // below reports the screen that is up.
    for (int f = 0; f < kLoaderFramesAtMost && engine.sceneName() != "MapsLevel"; ++f)
        engine.frame(kFrame);
    const std::string scene = ControlData::sceneOfLevel(level);
    if (engine.sceneName() == "MapsLevel") {
        // sendLevel takes no argument, so mLevel has to name the level before the call. The single
        // frame after it must bring the level's screen up, since the scene name is compared next.
        ControlData::mLevel = level;
        ControlData::sendLevel();
        engine.frame(kFrame);
    }
    if (engine.sceneName() != scene || !engine.loadErrors().empty()) {
        out.failure = engine.loadErrors().empty()
                          ? "the map did not open it (" + engine.sceneName() + " is up)"
                          : "the screen does not load: " + engine.loadErrors().front().text();
    } else if (!script->playThrough(engine, kFrame)) {
        out.failure = script->failure();
    } else {
        // Both the game's current status and the level's own status must say won; either one alone
        // is not enough.
        out.won = ControlGames::inStatus == ControlGames::GAMES_WIN &&
                  ControlData::getLevelStatus(level) == ControlGames::LEVEL_WIN;
        // The last level has nothing after it to unlock, so it passes without asking for the
        // status of a level beyond LEVEL_MAX.
        out.nextUnlocked = level == ControlGames::LEVEL_MAX ||
                           ControlData::getLevelStatus(level + 1) != ControlGames::LEVEL_LOCK;
    }
    endGameSession();
    return out;
}

}  // namespace

LevelCheckReport checkLevels(const eng::ClassRegistry& classes, const std::string& assets,
                             const std::string& fontDir, uint64_t seed) {
    LevelCheckReport report;
    if (!std::filesystem::is_directory(LevelSolutions::folder(assets))) {
        // An installed game carries no solutions; they live beside the screens in the sources.
        report.problems.push_back("no solution scripts in " + LevelSolutions::folder(assets) +
                                  " (the source tree's assets have them)");
        return report;
    }
    for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level) {
        const std::string where =
            "level " + std::to_string(level) + " (" + ControlData::sceneOfLevel(level) + ")";
        const std::string file = LevelSolutions::winning(assets, level);
        // Writes to both lists, and each call is followed by continue, so a failed level has
        // exactly one line in each. The count of problems is thereby a count of levels.
        auto problem = [&](const std::string& what) {
            report.problems.push_back(where + ": " + what);
            report.levels.push_back(where + ": NOT WON");
        };
        if (!std::filesystem::exists(file)) {
            problem("no solution script " + file);
            continue;
        }
        Outcome o = play(classes, assets, fontDir, seed, level, file);
        if (!o.failure.empty()) {
            problem("not won by " + file + ": " + o.failure);
            continue;
        }
        if (!o.won) {
            problem("not won by " + file);
            continue;
        }
        if (!o.nextUnlocked) {
            problem("won, but level " + std::to_string(level + 1) + " is still locked");
            continue;
        }
        std::string line =
            where + ": won" +
            (level < ControlGames::LEVEL_MAX ? ", level " + std::to_string(level + 1) + " unlocked"
                                             : std::string());
        const std::string wrongFile = LevelSolutions::wrong(assets, level);
        if (std::filesystem::exists(wrongFile)) {
            Outcome w = play(classes, assets, fontDir, seed, level, wrongFile);
            // A wrong answer's script that breaks off also leaves won false, so this test comes
            // first; otherwise it would pass for an answer that rightly lost.
            if (!w.failure.empty()) {
                problem("the wrong answer " + wrongFile + " does not play: " + w.failure);
                continue;
            }
            if (w.won) {
                problem("the wrong answer " + wrongFile + " wins the level");
                continue;
            }
            line += "; the wrong answer wins nothing";
        }
        report.levels.push_back(line);
    }
    return report;
}
