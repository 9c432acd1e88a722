#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace eng {
class Engine;
}

// The progress store: what the game remembers (through the engine's preference store) and the
// run's progress. Static only; attach() gives it the engine whose store and screens it uses.
class ControlData {
public:
    static int32_t mLevel;
    static int32_t mLevelMax;
    static int32_t inRate;
    static int32_t mHintAmount;
    static int32_t mSkipAmount;
    static bool isHintUpdate;
    static bool isSkipUpdate;
    static const std::array<std::string, 26> arrAlphabet;
    static const std::array<int32_t, 63> arrLevelScene;

    // Called once a win opens a level never reached before; analytics listens here, so the
    // store knows nothing of the services.
    static void (*onNewLevelReached)();

    static void attach(eng::Engine* engine);
    static eng::Engine* engine() { return engine_; }
    // Back to program start, for tests; keeps the attached engine.
    static void reset();

    static int32_t getLevelStatus(int32_t inL);
    // Every level won (a skip does not count).
    static bool allLevelsWon();
    static void setLevelStatus(int32_t inLevel, int32_t inStatus);
    static void loadLevelMax();
    static void sendLevel();
    // True once the last level has been won and nothing lies ahead; going on then means the map.
    static bool isPastLastLevel();
    // Goes on after a win: the current level, or the map once the last level is behind.
    static void sendNextLevel();
    static void sendGameWins();
    static void sendGameSkip();
    static void getHintAmount();
    static void setHintAmount();
    static void getSkipAmount();
    static void setSkipAmount();
    static void loadAudio();
    static void setAudio();
    static int32_t GetRate();
    static void SetRate();

    // The scene number of a level (1-based; out of range clamps), and its screen's name:
    // "GamesScene" followed by that number.
    static int32_t sceneNumberOfLevel(int32_t level);
    static std::string sceneOfLevel(int32_t level);
    // The key a level's status is stored under.
    static std::string levelKey(int32_t level);

private:
    // Stores a higher status without saving; true when it changed anything.
    static bool raiseLevelStatus(int32_t inLevel, int32_t inStatus);
    static void save();
    static eng::Engine* engine_;
};
