#include "game/GameClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/ControlAudio.h"
#include "game/levels/common/GamesAnswer.h"
#include "game/levels/common/ObjectAnswer.h"
#include "game/levels/common/ObjectBG.h"
#include "game/levels/common/ObjectDestroy.h"
#include "game/levels/common/ObjectGoodJob.h"
#include "game/levels/common/ObjectLose.h"
#include "game/levels/common/ObjectNumber.h"
#include "game/levels/common/ObjectPlayer.h"
#include "game/levels/common/ObjectSpriteWin.h"
#include "game/levels/common/ObjectTextAnswer.h"
#include "game/levels/common/ObjectTime.h"
#include "game/levels/common/ObjectTimeNew.h"
#include "game/levels/common/ObjectWin.h"
#include "game/levels/common/ObjectWrongTry.h"
#include "game/levels/common/PEDestoryTimed.h"
#include "game/levels/common/WinMotion.h"
#include "game/levels/controllers/GameScene1.h"
#include "game/levels/controllers/GamesScene2.h"
#include "game/levels/controllers/GamesScene3.h"
#include "game/levels/controllers/GamesScene4.h"
#include "game/levels/controllers/GamesScene5.h"
#include "game/levels/controllers/GamesScene8.h"
#include "game/levels/dials/Object38.h"
#include "game/levels/dials/Object39.h"
#include "game/levels/dials/Object41.h"
#include "game/levels/dials/Object46.h"
#include "game/levels/dials/Object48.h"
#include "game/levels/dials/Object48Note.h"
#include "game/levels/dials/ObjectBeam.h"
#include "game/levels/dials/Scene41.h"
#include "game/levels/dials/Scene48.h"
#include "game/levels/drag/Object16.h"
#include "game/levels/drag/Object21.h"
#include "game/levels/drag/Object24.h"
#include "game/levels/drag/Object32.h"
#include "game/levels/drag/ObjectEyes.h"
#include "game/levels/drag/ObjectHat.h"
#include "game/levels/grids/Scene42.h"
#include "game/levels/grids/Scene43.h"
#include "game/levels/letters/GS45.h"
#include "game/levels/letters/GS49.h"
#include "game/levels/letters/Scene47.h"
#include "game/levels/letters/Scene51.h"
#include "game/levels/panels/GS18.h"
#include "game/levels/panels/GS20.h"
#include "game/levels/panels/SG12.h"
#include "game/levels/physics/Object36.h"
#include "game/levels/physics/Object36Count.h"
#include "game/levels/physics/Object36_Destroy.h"
#include "game/levels/physics/ObjectBall.h"
#include "game/levels/physics/ObjectBottle.h"
#include "game/levels/physics/ObjectCar.h"
#include "game/levels/physics/ObjectHand.h"
#include "game/levels/physics/ObjectPoke.h"
#include "game/levels/physics/ObjectScrew.h"
#include "game/levels/physics/ObjectShield.h"
#include "game/levels/sequences/GS17.h"
#include "game/levels/sequences/GS44.h"
#include "game/levels/sequences/Object30.h"
#include "game/levels/sequences/Object31.h"
#include "game/levels/sequences/Object35.h"
#include "game/levels/sequences/Object40.h"
#include "game/levels/sequences/Scene52.h"
#include "game/levels/taps/GS15.h"
#include "game/levels/taps/GS15_Destroy.h"
#include "game/levels/taps/GS26.h"
#include "game/levels/taps/Object25.h"
#include "game/levels/taps/Object37.h"
#include "game/levels/taps/ObjectBox.h"
#include "game/levels/water/Object27.h"
#include "game/levels/water/Object28.h"
#include "game/levels/water/Object28Touch.h"
#include "game/screens/CanvasFit.h"
#include "game/screens/GameHeader.h"
#include "game/screens/LevelGoal.h"
#include "game/screens/LoadScene.h"
#include "game/screens/MapsLevel.h"
#include "game/screens/MapsLevelBtn.h"
#include "game/screens/MapsPageArrow.h"
#include "game/screens/PopIn.h"
#include "game/screens/SceneEnd.h"
#include "game/screens/SceneRate.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseAnalyticManager.h"
#include "game/services/NotificationsManager.h"
#include "game/services/desktop/AdBannerStrip.h"
#include "game/services/desktop/AdOverlay.h"

void registerGameClasses(eng::ClassRegistry& r) {
    r.add<ControlAudio>("ControlAudio");

    // Scene controllers: one a screen, counting the level's own inputs
    r.add<GameScene1>("GameScene1");
    r.add<GamesScene2>("GamesScene2");
    r.add<GamesScene3>("GamesScene3");
    r.add<GamesScene4>("GamesScene4");
    r.add<GamesScene5>("GamesScene5");
    r.add<GamesScene8>("GamesScene8");

    // Building blocks that screens compose into a level without a class of their own
    r.add<GamesAnswer>("GamesAnswer");
    r.add<ObjectNumber>("ObjectNumber");
    r.add<ObjectAnswer>("ObjectAnswer");
    r.add<ObjectTextAnswer>("ObjectTextAnswer");
    r.add<ObjectWin>("ObjectWin");
    r.add<ObjectLose>("ObjectLose");
    r.add<ObjectGoodJob>("ObjectGoodJob");
    r.add<ObjectPlayer>("ObjectPlayer");
    r.add<ObjectDestroy>("ObjectDestroy");
    r.add<PEDestoryTimed>("PEDestoryTimed");
    r.add<ObjectTime>("ObjectTime");
    r.add<ObjectTimeNew>("ObjectTimeNew");
    r.add<ObjectBG>("ObjectBG");
    r.add<ObjectSpriteWin>("ObjectSpriteWin");
    r.add<ObjectWrongTry>("ObjectWrongTry");
    r.add<WinMotion>("WinMotion");

    // Panels: pieces that step through states until every one shows the right one
    r.add<SG12>("SG12");
    r.add<GS18>("GS18");
    r.add<GS20>("GS20");

    // Grids: lamp boards where a press flips a pattern of cells
    r.add<Scene42>("Scene42");
    r.add<Scene43>("Scene43");

    // Sequences: buttons pressed in an order the screen hides in plain sight
    r.add<GS17>("GS17");
    r.add<Object30>("Object30");
    r.add<Object31>("Object31");
    r.add<Object35>("Object35");
    r.add<Object40>("Object40");
    r.add<GS44>("GS44");
    r.add<Scene52>("Scene52");

    // Taps: things to tap, poke or press where the trick is in what gets tapped
    r.add<GS15>("GS15");
    r.add<GS15_Destroy>("GS15_Destroy");
    r.add<Object25>("Object25");
    r.add<GS26>("GS26");
    r.add<ObjectBox>("ObjectBox");
    r.add<Object37>("Object37");

    // Drag: pieces moved by dragging
    r.add<Object16>("Object16");
    r.add<Object24>("Object24");
    r.add<Object21>("Object21");
    r.add<ObjectHat>("ObjectHat");
    r.add<ObjectEyes>("ObjectEyes");
    r.add<Object32>("Object32");

    // Physics: bodies that fall, roll and collide through the physics world
    r.add<ObjectHand>("ObjectHand");
    r.add<ObjectPoke>("ObjectPoke");
    r.add<ObjectBottle>("ObjectBottle");
    r.add<ObjectScrew>("ObjectScrew");
    r.add<ObjectBall>("ObjectBall");
    r.add<ObjectCar>("ObjectCar");
    r.add<ObjectShield>("ObjectShield");
    r.add<Object36>("Object36");
    r.add<Object36Count>("Object36Count");
    r.add<Object36_Destroy>("Object36_Destroy");

    // Water: liquids poured, filled and drained
    r.add<Object27>("Object27");
    r.add<Object28>("Object28");
    r.add<Object28Touch>("Object28Touch");

    // Letters: words and letters to read, spell or rearrange
    r.add<GS45>("GS45");
    r.add<GS49>("GS49");
    r.add<Scene51>("Scene51");
    r.add<Scene47>("Scene47");

    // Dials: things turned round to a setting
    r.add<Object46>("Object46");
    r.add<Object38>("Object38");
    r.add<Object39>("Object39");
    r.add<Scene41>("Scene41");
    r.add<Object41>("Object41");
    r.add<ObjectBeam>("ObjectBeam");
    r.add<Scene48>("Scene48");
    r.add<Object48>("Object48");
    r.add<Object48Note>("Object48Note");

    // Motion: things that move on their own and are caught in time

    // Screens around the levels: loading, the level map, the level frame
    r.add<LoadScene>("LoadScene");
    r.add<MapsLevel>("MapsLevel");
    r.add<MapsLevelBtn>("MapsLevelBtn");
    r.add<MapsPageArrow>("MapsPageArrow");

    r.add<GameHeader>("GameHeader");
    r.add<LevelGoal>("LevelGoal");
    r.add<SceneEnd>("SceneEnd");
    r.add<SceneRate>("SceneRate");
    r.add<CanvasFit>("CanvasFit");
    r.add<PopIn>("PopIn");

    // Services and their desktop stand-ins
    r.add<AdsManager>("AdsManager");
    r.add<FirebaseAnalyticManager>("FirebaseAnalyticManager");
    r.add<NotificationsManager>("NotificationsManager");
    r.add<AdOverlay>("AdOverlay");
    r.add<AdBannerStrip>("AdBannerStrip");
}
