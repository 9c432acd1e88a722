#pragma once
#include <string>

#include "engine/core/Log.h"
#include "game/HeadlessGame.h"

// Silences the log before anything else is made, so that the benchmark's own lines stay
// readable.
struct SilencedLog {
    SilencedLog() {
        eng::setLogSink([](const std::string&) {});
    }
};

// The game from the source tree. Sounds have their own bench.
struct BenchGame : SilencedLog, HeadlessGame {
    explicit BenchGame(int width = 1280, int height = 720)
        : HeadlessGame(QZ_SOURCE_ASSETS, QZ_FONT_DIR, width, height) {}
};
