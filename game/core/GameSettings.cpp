/*
 * Looks up one text value in the settings file, which is read again on each call. The tests run
 * from document to key to type, so a missing key is never indexed.
 */
#include "game/core/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

std::optional<std::string> GameSettings::text(eng::Engine& engine, const std::string& key) {
    std::string error;
    std::string file = engine.resources().assetsDir() + "/" + FILE_NAME;
    auto doc = eng::Resources::readJson(file, error);
    if (!doc) {
        eng::log(error);
        return std::nullopt;
    }
    if (!doc->is_object() || !doc->contains(key) || !(*doc)[key].is_string()) {
        eng::log(file + ": no text setting '" + key + "'");
        return std::nullopt;
    }
    return (*doc)[key].get<std::string>();
}
