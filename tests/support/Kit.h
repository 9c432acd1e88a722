#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/ControlGames.h"
#include "support/Driver.h"
#include "support/ScreenPatch.h"

// The steps most tests take before the part they look at: a driver that does not load sounds,
// progress stored under the game's own keys, the game started to its level map, a level opened
// the way the map opens it, a screen opened with changes.

DriverOptions quiet();
// The game's own screens plus the fixture screens of tests/fixtures/<folder>.
DriverOptions withFixtures(DriverOptions o, const std::string& folder);

// The key the game stores a level's status under.
std::string levelKey(int level);
// Stores levels 1..last as reached with `status`.
void reachLevels(Driver& d, int last, int32_t status = ControlGames::LEVEL_PLAY);
void store(Driver& d, const std::map<std::string, int32_t>& values);

// Starts the game as the platform does and runs the loader until the map is up; false (and a
// test failure) when the map does not come.
bool startToMap(Driver& d);
// Runs frames until `done` holds, at most `limit` of them; false, and a test failure saying
// what never came, when it did not. A loop of frames waiting for something must end.
bool framesUntil(Driver& d, const std::function<bool()>& done, int limit, const std::string& what);
// Opens a level's screen as the map's buttons do (without pressing one); false when another
// screen came up.
bool openLevel(Driver& d, int level);
// Opens a copy of the screen `scene` (wherever the driver finds it) with the patches applied;
// false when it did not load, the errors then in d.engine().loadErrors().
bool openPatched(Driver& d, const std::string& scene, const std::vector<Patch>& patches = {});
// Puts the patched copy where the driver finds the screen first, to be opened later (from the
// map, say); true with no patches. False when a patch did not apply.
bool addPatchedCopy(Driver& d, const std::string& scene, const std::vector<Patch>& patches);

// Live objects of that name (spawned copies keep their prefab's name).
std::vector<eng::GameObject*> named(Driver& d, const std::string& name);
// Clip names played since `mark` (an index into the driver's played() list).
std::vector<std::string> playedSince(Driver& d, size_t mark);
inline size_t soundMark(Driver& d) {
    return d.audio().played().size();
}
int playedCount(Driver& d, const std::string& clip);
int playingCount(Driver& d, const std::string& clip);
// The sprite an image object shows, or a note saying why there is none.
std::string spriteOf(const Driver& d, const std::string& object);
std::string textOf(const Driver& d, const std::string& object);
// A press as the control makes it, whether or not a finger could reach it (a paused level is
// under the support panel's dim).
void click(Driver& d, const std::string& control);
