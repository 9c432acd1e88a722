#include "game/GameClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/ControlAudio.h"
#include "game/levels/GS17.h"
#include "game/levels/GS18.h"
#include "game/levels/GS20.h"
#include "game/levels/GS44.h"
#include "game/levels/GameScene1.h"
#include "game/levels/GamesScene2.h"
#include "game/levels/GamesScene3.h"
#include "game/levels/GamesScene4.h"
#include "game/levels/GamesScene5.h"
#include "game/levels/GamesScene8.h"
#include "game/levels/Object30.h"
#include "game/levels/Object31.h"
#include "game/levels/Object35.h"
#include "game/levels/Object40.h"
#include "game/levels/ObjectSpriteWin.h"
#include "game/levels/SG12.h"
#include "game/levels/Scene42.h"
#include "game/levels/Scene43.h"
#include "game/levels/Scene52.h"
#include "game/levels/common/GamesAnswer.h"
#include "game/levels/common/ObjectAnswer.h"
#include "game/levels/common/ObjectBG.h"
#include "game/levels/common/ObjectDestroy.h"
#include "game/levels/common/ObjectGoodJob.h"
#include "game/levels/common/ObjectLose.h"
#include "game/levels/common/ObjectNumber.h"
#include "game/levels/common/ObjectPlayer.h"
#include "game/levels/common/ObjectTextAnswer.h"
#include "game/levels/common/ObjectTime.h"
#include "game/levels/common/ObjectTimeNew.h"
#include "game/levels/common/ObjectWin.h"
#include "game/levels/common/PEDestoryTimed.h"
#include "game/screens/CanvasFit.h"
#include "game/screens/GameHeader.h"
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

    r.add<GameScene1>("GameScene1");
    r.add<GamesScene2>("GamesScene2");
    r.add<GamesScene3>("GamesScene3");
    r.add<GamesScene4>("GamesScene4");
    r.add<GamesScene5>("GamesScene5");
    r.add<GamesScene8>("GamesScene8");

    r.add<SG12>("SG12");
    r.add<GS17>("GS17");
    r.add<GS18>("GS18");
    r.add<GS20>("GS20");
    r.add<Object30>("Object30");
    r.add<ObjectSpriteWin>("ObjectSpriteWin");

    r.add<Scene42>("Scene42");
    r.add<Scene43>("Scene43");
    r.add<Object31>("Object31");
    r.add<Object35>("Object35");
    r.add<Object40>("Object40");
    r.add<GS44>("GS44");
    r.add<Scene52>("Scene52");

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

    r.add<LoadScene>("LoadScene");
    r.add<MapsLevel>("MapsLevel");
    r.add<MapsLevelBtn>("MapsLevelBtn");
    r.add<MapsPageArrow>("MapsPageArrow");

    r.add<GameHeader>("GameHeader");
    r.add<SceneEnd>("SceneEnd");
    r.add<SceneRate>("SceneRate");
    r.add<CanvasFit>("CanvasFit");
    r.add<PopIn>("PopIn");

    r.add<AdsManager>("AdsManager");
    r.add<FirebaseAnalyticManager>("FirebaseAnalyticManager");
    r.add<NotificationsManager>("NotificationsManager");
    r.add<AdOverlay>("AdOverlay");
    r.add<AdBannerStrip>("AdBannerStrip");
}
