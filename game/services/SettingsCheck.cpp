/*
 * Collects the problems of the settings file by running the ad settings reader for its messages
 * and then testing the two store addresses. An empty result means no check failed.
 */
#include "game/services/SettingsCheck.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "game/core/GameSettings.h"
#include "game/services/AdsSettings.h"

std::vector<std::string> checkSettingsFile(const std::string& assetsDir) {
    const std::string file = assetsDir + "/" + GameSettings::FILE_NAME;
    std::string error;
    auto doc = eng::Resources::readJson(file, error);
    // Returning here keeps AdsSettings::read, which opens the file again, from reporting the same
    // failure twice.
    if (!doc) return {error};
    if (!doc->is_object()) return {file + ": the settings are not one JSON object"};
    std::vector<std::string> problems;
    AdsSettings::read(file, problems);
    for (const char* key : {GameSettings::PROMOTED_GAME_URL, GameSettings::GAME_STORE_URL}) {
        auto it = doc->find(key);
        if (it == doc->end() || !it->is_string() ||
            it->get<std::string>().rfind("https://", 0) != 0)
            problems.push_back(file + ": '" + key + "' is not a store address (https://...)");
    }
    return problems;
}
