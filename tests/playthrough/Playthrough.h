#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/automation/PlayerInput.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/LevelSolutions.h"

namespace playthrough {

// The road of a new player from the loader to the last level: every level with a solution
// script is won by it, as fingers on the screen, next on the end panel (and leave on the rating
// screen when it comes), every other level is skipped and the next one pressed on the map. Free of
// any test framework so that the benchmark drives the very same road.
class Playthrough {
public:
    // Earns one skip through a rewarded video; the test's fake SDK plays the video.
    std::function<void()> watchRewardedVideo;

    Playthrough(eng::Engine& e, eng::PlayerInput& input) : e_(e), in_(input) {}

    // A level is played when its solution script is in the asset folder (LevelSolutions); the
    // others are skipped.
    static bool isPlayable(int level, const std::string& assetsDir) {
        return std::filesystem::exists(LevelSolutions::winning(assetsDir, level));
    }
    static std::vector<int> playable(const std::string& assetsDir) {
        std::vector<int> levels;
        for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level)
            if (isPlayable(level, assetsDir)) levels.push_back(level);
        return levels;
    }
    const std::string& assetsDir() const { return e_.resources().assetsDir(); }

    // Plays the whole road; false with `error` set at the first step that went wrong.
    bool run() {
        e_.openSceneNow("LoadScene");
        frames(25);
        if (!expectScene("MapsLevel")) return false;
        if (!pressLevelOnMap(1)) return false;
        for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level) {
            if (!expectScene(ControlData::sceneOfLevel(level))) return false;
            if (isPlayable(level, assetsDir()) ? !winAndGoOn(level) : !skipAndGoOn(level))
                return false;
        }
        return true;
    }

    std::string error;
    std::vector<int> won, skipped, rated;  // rated: levels after which the rating screen came

    static constexpr float kFrame = 1.0f / 60.0f;

    void frames(int n) {
        for (int i = 0; i < n; ++i) e_.frame(kFrame);
    }
    bool fail(const std::string& what) {
        error = what + " (on " + e_.sceneName() + ")";
        return false;
    }
    bool expectScene(const std::string& name) {
        return e_.sceneName() == name || fail("expected the screen " + name);
    }
    bool shown(const std::string& name) const { return in_.shownObject(name) != nullptr; }
    bool tap(const std::string& name) {
        eng::GameObject* o = in_.shownObject(name);
        if (!o) return fail("no shown object " + name);
        eng::Vec2 p = in_.centreOnScreen(*o);
        in_.down(p);
        frames(1);
        in_.up(p);
        frames(1);
        return true;
    }
    // Plays the level's solution script on the open screen; `wonOnFrame`, when given, gets the
    // frame on which the level was won (0 when it was not).
    bool playSolution(int level, uint64_t* wonOnFrame = nullptr) {
        std::string why;
        const std::string file = LevelSolutions::winning(assetsDir(), level);
        auto script = eng::ScriptRunner::load(file, why);
        if (!script) return fail(why);
        if (wonOnFrame) *wonOnFrame = 0;
        auto watch = [&] {
            if (wonOnFrame && !*wonOnFrame && ControlGames::inStatus == ControlGames::GAMES_WIN)
                *wonOnFrame = e_.time().frame;
        };
        return script->playThrough(e_, kFrame, watch) || fail(file + ": " + script->failure());
    }
    // Runs frames until `s` seconds of game frames have passed.
    void seconds(double s) { frames(int(s / kFrame + 0.999)); }

private:
    void closeAdIfShown() {
        if (shown("btnCloseAd")) tap("btnCloseAd");
    }
    bool waitFor(const std::string& name, int maxFrames) {
        for (int f = 0; f < maxFrames && !shown(name); ++f) frames(1);
        return shown(name) || fail(name + " did not come");
    }

    bool pressLevelOnMap(int level) {
        if (shown("closeAds")) tap("closeAds");  // the map may greet with its promotion
        return tap("MapsLevelBtn" + std::to_string(level)) && (frames(1), true);
    }

    bool winAndGoOn(int level) {
        if (!playSolution(level)) return false;
        if (ControlGames::inStatus != ControlGames::GAMES_WIN)
            return fail("level " + std::to_string(level) + " is not won by its solution");
        won.push_back(level);
        if (!waitFor("buttonNext", 200)) return false;
        frames(60);  // the panel's buttons pop in before they take a press
        if (!tap("buttonNext")) return false;
        if (e_.sceneName() == "SceneRate") {
            rated.push_back(level);
            frames(60);  // its stars and buttons pop in too
            if (!tap("btnCancel")) return false;
            frames(1);
        }
        closeAdIfShown();
        frames(13);
        return true;
    }

    static bool bound(eng::GameObject* control) {
        eng::Button* b = control ? control->get<eng::Button>() : nullptr;
        return b && !b->onClick.empty();
    }
    bool skipAndGoOn(int level) {
        if (level == ControlGames::LEVEL_MAX) return true;
        if (!bound(in_.shownObject("buttonSkip")) || !watchRewardedVideo) {
            error =
                "level " + std::to_string(level) + ": no skip button bound, or no video to watch";
            return false;
        }
        if (!tap("buttonSkip")) return false;
        if (shown("mPanelSkipShop")) {
            if (!tap("btnVewAds")) return false;
            watchRewardedVideo();
            frames(2);
            if (!tap("buttonSkip")) return false;
        }
        if (!tap("PanelSkipBtn")) return false;
        frames(1);
        if (!expectScene("MapsLevel")) return false;
        skipped.push_back(level);
        return pressLevelOnMap(level + 1);
    }

    eng::Engine& e_;
    eng::PlayerInput& in_;
};

}  // namespace playthrough
