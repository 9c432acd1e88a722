#pragma once

namespace eng {
class Engine;
}

// A run of the game on an engine: every static store back to its program-start value and
// attached to this engine. The app calls it once; tests call it for each fresh run.
void beginGameSession(eng::Engine& engine);
// Detaches the stores before the engine goes away.
void endGameSession();
