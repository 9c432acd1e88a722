#pragma once
#include <cstdint>

// The named constants of the game and the run state that the level screens share.
class ControlGames {
public:
    // Game status of the level on screen.
    static constexpr int32_t GAMES_BEGIN = 0;
    static constexpr int32_t GAMES_PLAY = 1;
    static constexpr int32_t GAMES_PAUSE = 2;
    static constexpr int32_t GAMES_WIN = 3;
    static constexpr int32_t GAMES_LOSE = 4;

    // Stored status of one level; only ever raised.
    static constexpr int32_t LEVEL_LOCK = 0;
    static constexpr int32_t LEVEL_PLAY = 1;
    static constexpr int32_t LEVEL_HINT = 2;
    static constexpr int32_t LEVEL_SKIP = 3;
    static constexpr int32_t LEVEL_SKIP_AND_HINT = 4;
    static constexpr int32_t LEVEL_WIN = 5;

    static constexpr int32_t LEVEL_AMOUNT = 63;
    static constexpr int32_t LEVEL_MAX = 45;

    static constexpr const char* TEXT_HINT_AMOUNT = "mua";
    static constexpr const char* TEXT_SKIP_AMOUNT = "mus";
    static constexpr const char* TEXT_AUDIO_MUSIC = "mud";
    static constexpr const char* TEXT_AUDIO_SOUND = "muf";
    static constexpr const char* TEXT_LEVEL_STATUS = "muh";
    static constexpr const char* TEXT_IN_RATE = "muk";

    static int32_t inStatus;
    static int32_t inButton;
    static int32_t inCount;

    // Back to program start, for tests.
    static void reset();
};
