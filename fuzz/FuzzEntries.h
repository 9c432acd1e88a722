#pragma once
#include <string_view>

// The game's readers of outside data, each fed one input as the game would meet it. They take
// any bytes: the readers themselves must refuse what is bad. Each returns whether the reader
// took the input as good (loaded, parsed, rendered, left as it was) rather than refusing it.
// Shared by the fuzz targets and the suite that replays what the fuzzers found.
namespace fuzz {

bool screenAndPrefab(std::string_view bytes);  // a screen file, then the same as a prefab
bool prefsFile(std::string_view bytes);        // prefs.json
bool script(std::string_view bytes);           // a --script file, parsed then run
bool soundRecipe(std::string_view bytes);      // one sounds/*.json
bool settingsFile(std::string_view bytes);     // settings.json
bool notificationsFile(std::string_view bytes);
bool analyticsFile(std::string_view bytes);  // analytics.jsonl
bool goalLines(std::string_view bytes);      // one goals/<language>.json

}  // namespace fuzz
