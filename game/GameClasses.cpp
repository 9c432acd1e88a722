#include "game/GameClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/ControlAudio.h"
#include "game/levels/GameScene1.h"
#include "game/levels/GamesScene2.h"
#include "game/levels/GamesScene3.h"
#include "game/levels/GamesScene4.h"
#include "game/levels/GamesScene5.h"
#include "game/levels/GamesScene8.h"

void registerGameClasses(eng::ClassRegistry& r) {
    r.add<ControlAudio>("ControlAudio");

    r.add<GameScene1>("GameScene1");
    r.add<GamesScene2>("GamesScene2");
    r.add<GamesScene3>("GamesScene3");
    r.add<GamesScene4>("GamesScene4");
    r.add<GamesScene5>("GamesScene5");
    r.add<GamesScene8>("GamesScene8");
}
