#include "game/GameSession.h"

#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/screens/MapsLevel.h"

void beginGameSession(eng::Engine& engine) {
    ControlGames::reset();
    ControlData::reset();
    ControlAudio::reset();
    ControlObject::reset();
    MapsLevel::reset();
    ControlData::attach(&engine);
}

void endGameSession() {
    ControlAudio::reset();
    ControlObject::reset();
    ControlData::attach(nullptr);
}
