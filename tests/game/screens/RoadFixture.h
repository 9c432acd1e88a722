#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/screens/GameHeader.h"
#include "support/Driver.h"
#include "support/Kit.h"

constexpr int kFramesPerSecond = 60;
// The header's waits in whole 1/60 s frames.
constexpr int kWinPanelFrames = 150;
constexpr int kExitFrames = 12;
// The end-of-level panel's buttons pop in after its stars; a finger can press them after this.
constexpr double kPanelSettleSeconds = 1.0;

// The road meets the desktop ads a player meets.
inline DriverOptions roadOptions() {
    DriverOptions o = quiet();
    o.desktopServices = true;
    return o;
}

// One run of the game, driven as a player would drive it. Puzzles are not built yet, so a
// test wins a level by calling the win itself, exactly as a solved puzzle does.
class Road {
public:
    explicit Road(DriverOptions options = roadOptions()) : d(std::move(options)) {}

    // Stores levels 1..levelMax as reached, then starts the game as a player does: the loader,
    // then the map.
    void startReached(int levelMax) {
        reachLevels(d, levelMax);
        if (!startToMap(d)) return;
        if (shown("closeAds")) d.tapObject("closeAds");  // the map greets with its promotion
    }
    // Opens a level's screen the way the map's buttons do, without the map.
    void openLevel(int level) { ASSERT_TRUE(::openLevel(d, level)); }
    void win() { ControlObject::bornEffectWins(); }
    // Wins the open level and waits for the end-of-level panel.
    void winAndWaitForPanel() {
        win();
        d.frames(kWinPanelFrames + 1);
        ASSERT_TRUE(shown("mPanelWin"));
        d.seconds(kPanelSettleSeconds);
    }

    // Closes an interstitial if the ad scheduler showed one, as a player would.
    void closeAdIfShown() {
        if (d.shown("btnCloseAd")) d.tapObject("btnCloseAd");
    }

    GameHeader& header() {
        GameHeader* h = d.get<GameHeader>("LevelFrame");
        EXPECT_NE(h, nullptr) << "no level header on " << d.scene();
        return *h;
    }
    bool shown(const std::string& name) const {
        eng::GameObject* o = d.find(name);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& name) const { return textOf(d, name); }
    std::string sprite(const std::string& name) const { return spriteOf(d, name); }
    float timeScale() { return d.engine().timeScale(); }

    Driver d;
};
