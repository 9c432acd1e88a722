#pragma once
#include <memory>

#include "app/GameRun.h"

// The browser's loop: it calls the run's frame once a display frame, from the page, after main
// has returned. Built only for the browser (emscripten).
void runInBrowser(std::unique_ptr<GameRun> run);
