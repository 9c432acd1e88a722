/*
 * Returns the game's static stores to their starting values and binds them to one engine, then
 * drops that binding when the run ends. Both functions share resetServices, so the services are
 * reset at either end of a run.
 */
#include "game/GameSession.h"

#include "engine/runtime/Engine.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/screens/MapsLevel.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseAnalyticManager.h"
#include "game/services/GameServices.h"
#include "game/services/NotificationsManager.h"

namespace {
void resetServices() {
    AdsManager::reset();
    FirebaseAnalyticManager::reset();
    NotificationsManager::reset();
    GameServices::reset();
}
}  // namespace

void beginGameSession(eng::Engine& engine) {
    ControlGames::reset();
    ControlData::reset();
    ControlAudio::reset();
    ControlObject::reset();
    MapsLevel::reset();
    // Needed on every start, because ControlData::reset keeps whatever engine was attached before.
    ControlData::attach(&engine);
    resetServices();
    GameServices::attach(&engine);
    engine.setErrorScreenExit("MapsLevel", "Back to the map");
}

void endGameSession() {
    ControlAudio::reset();
    ControlObject::reset();
    ControlData::attach(nullptr);
    resetServices();
}
