#pragma once
#include <optional>
#include <string>

namespace eng {
class Engine;
}

// The deployment's settings: assets/settings.json, one flat object of named values (store
// addresses, and the advertising identifiers of the build). A build for another store or
// publisher changes only this file.
class GameSettings {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    // The store page of the game the level map promotes.
    static constexpr const char* PROMOTED_GAME_URL = "promotedGameUrl";
    // This game's own store page, where the rating prompt sends the player.
    static constexpr const char* GAME_STORE_URL = "gameStoreUrl";

    // The text under key; nullopt, with a log line, when the file or the entry is missing or
    // the entry is not text.
    static std::optional<std::string> text(eng::Engine& engine, const std::string& key);
};
