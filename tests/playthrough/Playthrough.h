#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/automation/PlayerInput.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"

namespace playthrough {

// The road of a new player from the loader to the last level: every built level is won by
// fingers on the screen, next on the end panel (and leave on the rating screen when it
// comes), every other level is skipped and the next one pressed on the map. Free of any test
// framework so that the benchmark drives the very same road.
class Playthrough {
public:
    using Taps = std::vector<std::string>;
    // Plays one level to its win through the screen, as a finger would; false after fail().
    using Solve = std::function<bool(Playthrough&)>;
    // Earns one skip through a rewarded video; the test's fake SDK plays the video.
    std::function<void()> watchRewardedVideo;

    Playthrough(eng::Engine& e, eng::PlayerInput& input) : e_(e), in_(input) {}

    // Level -> its solution. Each family of puzzles adds its own in solutions/ (Solutions.h).
    static std::map<int, Solve>& solutions() {
        static std::map<int, Solve> all;
        return all;
    }
    static std::vector<int> playable() {
        loadSolutions();
        std::vector<int> levels;
        for (auto& [level, solve] : solutions()) levels.push_back(level);
        return levels;
    }
    static bool isPlayable(int level) {
        loadSolutions();
        return solutions().count(level) != 0;
    }

    // Plays the whole road; false with `error` set at the first step that went wrong.
    bool run() {
        e_.openSceneNow("LoadScene");
        frames(25);
        if (!expectScene("MapsLevel")) return false;
        if (!pressLevelOnMap(1)) return false;
        for (int level = 1; level <= ControlGames::LEVEL_MAX; ++level) {
            if (!expectScene(ControlData::sceneOfLevel(level))) return false;
            if (isPlayable(level) ? !winAndGoOn(level) : !skipAndGoOn(level)) return false;
        }
        return true;
    }

    std::string error;
    std::vector<int> won, skipped, rated;  // rated: levels after which the rating screen came

    // The steps solutions are made of.
    static constexpr float kFrame = 1.0f / 60.0f;
    eng::Engine& engine() const { return e_; }
    eng::PlayerInput& input() const { return in_; }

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
    bool tapAll(const Taps& taps) {
        for (const std::string& t : taps)
            if (!tap(t)) return false;
        return true;
    }
    // Runs frames until `s` seconds of game frames have passed.
    void seconds(double s) { frames(int(s / kFrame + 0.999)); }
    // Presses the named object's centre, moves to `to` (reference pixels) over `s`, releases.
    bool drag(const std::string& name, eng::Vec2 to, double s = 0.3) {
        eng::GameObject* o = in_.shownObject(name);
        if (!o) return fail("no shown object " + name);
        eng::Vec2 from = in_.centreOnScreen(*o), end = in_.referenceToScreen(to);
        int n = std::max(1, int(s / kFrame));
        in_.down(from);
        frames(1);
        for (int i = 1; i <= n; ++i) {
            float k = float(i) / float(n);
            in_.move({from.x + (end.x - from.x) * k, from.y + (end.y - from.y) * k});
            frames(1);
        }
        in_.up(end);
        frames(1);
        return true;
    }

    // The solutions, each read from what its screen shows or holds as level data.
    static Taps times(const std::string& control, int n) { return Taps(size_t(n), control); }
    static Taps code(const std::string& prefix, const std::vector<int>& digits) {
        Taps t;
        for (size_t i = 0; i < digits.size(); ++i) {
            Taps one = times(prefix + std::to_string(i), digits[i]);
            t.insert(t.end(), one.begin(), one.end());
        }
        return t;
    }
    static Taps named(const std::string& prefix, const std::vector<int>& ids) {
        Taps t;
        for (int id : ids) t.push_back(prefix + std::to_string(id));
        return t;
    }
    template <class T>
    T* puzzle(const std::string& name) const {
        eng::GameObject* o = e_.find(name);
        return o ? o->get<T>() : nullptr;
    }
    // A lamp board as its cell images show it: bit t set where cell t shows a lit lamp.
    uint16_t board(int scene) const {
        uint16_t b = 0;
        const std::string lit = "Lv1/" + std::to_string(scene) + "_1";
        for (int t = 0; t < 16; ++t) {
            eng::GameObject* o = e_.find("btnButton" + std::to_string(t));
            eng::Image* i = o ? o->get<eng::Image>() : nullptr;
            if (i && i->sprite && i->sprite->path == lit) b = uint16_t(b | (1u << t));
        }
        return b;
    }
    // The fewest presses that light the whole board, one press turning over `flips(t)`.
    static Taps lightAll(uint16_t start, uint16_t (*flips)(int)) {
        // A scramble can cancel itself; a board that starts lit is won by a press and its undo.
        if (start == 0xFFFF) return {"btnButton0", "btnButton0"};
        uint32_t bestSet = 0;
        int bestCount = 17;
        for (uint32_t set = 0; set < (1u << 16); ++set) {
            uint16_t b = start;
            for (int t = 0; t < 16; ++t)
                if (set & (1u << t)) b = uint16_t(b ^ flips(t));
            int count = __builtin_popcount(set);
            if (b == 0xFFFF && count < bestCount) bestSet = set, bestCount = count;
        }
        Taps taps;
        for (int t = 0; t < 16; ++t)
            if (bestSet & (1u << t)) taps.push_back("btnButton" + std::to_string(t));
        return taps;
    }
    static uint16_t plus(int t) {
        int x = t % 4, y = t / 4;
        uint32_t b = 1u << t;
        if (x > 0) b |= 1u << (t - 1);
        if (x < 3) b |= 1u << (t + 1);
        if (y > 0) b |= 1u << (t - 4);
        if (y < 3) b |= 1u << (t + 4);
        return uint16_t(b);
    }
    static uint16_t cross(int t) {
        int x = t % 4, y = t / 4;
        uint32_t b = 0;
        for (int i = 0; i < 4; ++i) b |= (1u << (x + 4 * i)) | (1u << (i + 4 * y));
        return uint16_t(b);
    }

    // The controls of a puzzle's answer list, in its order.
    template <class T>
    Taps listed(const std::string& object, const std::string& prefix) const {
        T* p = puzzle<T>(object);
        return p ? named(prefix, p->arrAnswer) : Taps{};
    }

private:
    static void loadSolutions();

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
        if (!solutions().at(level)(*this)) return false;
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

#include "tests/playthrough/Solutions.h"
