#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/screens/GameHeader.h"
#include "support/Driver.h"
#include "support/Kit.h"

// What is stored before the game starts.
struct Stored {
    int frontier = 3;                           // levels 1..frontier reached
    int32_t status = ControlGames::LEVEL_PLAY;  // of the level played
    int hints = 0;
    int skips = 0;
};

// One run of the game from its loader, so the map's ad scheduler lives, then one level screen
// opened the way the map's buttons open it. Every outside service is faked.
class HelpRun {
public:
    explicit HelpRun(DriverOptions options = quiet()) : d(std::move(options)) {}

    void start(const Stored& s) {
        reachLevels(d, s.frontier);
        d.prefs().setInt(ControlGames::TEXT_HINT_AMOUNT, s.hints);
        d.prefs().setInt(ControlGames::TEXT_SKIP_AMOUNT, s.skips);
        ASSERT_TRUE(startToMap(d));
    }
    void play(int level, const Stored& s) {
        start(s);
        d.prefs().setInt(levelKey(level), s.status);
        openLevel(level);
    }
    void openLevel(int level) {
        ASSERT_TRUE(::openLevel(d, level));
        d.frames(1);
        ControlGames::inStatus = ControlGames::GAMES_PLAY;
    }

    FakeRewardedVideoAd& video() { return d.services().ads->rewarded; }
    // The video the player asked for plays to its end, then the player closes it.
    void watchToTheEnd() {
        video().fireRewarded();
        video().fireClosed();
        d.frames(1);
    }

    GameHeader& header() {
        GameHeader* h = d.get<GameHeader>("LevelFrame");
        EXPECT_NE(h, nullptr) << "no level header on " << d.scene();
        return *h;
    }
    bool shown(const std::string& name) const { return d.shown(name) != nullptr; }
    std::string text(const std::string& name) const { return textOf(d, name); }
    // The one inner panel of the support panel that is up, or "" when the panel is closed.
    std::string panelShown() const {
        if (!shown("mPanelSupport")) return "";
        std::string up;
        for (const char* p :
             {"mPanelHint", "mPanelIcHint", "mPanelHintShop", "mPanelSkip", "mPanelSkipShop"})
            if (shown(p)) up += up.empty() ? p : std::string("+") + p;
        return up.empty() ? "(none)" : up;
    }
    int32_t levelStatus(int level) { return d.prefs().getInt(levelKey(level), -1); }
    float timeScale() { return d.engine().timeScale(); }

    Driver d;
};
