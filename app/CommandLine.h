#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// quizzlo [--headless] [--data-dir DIR] [--seed N] [--scene NAME] [--script FILE] [--frames N]
//         [--screenshot PNG] [--check-assets] [--check-levels] [--dump-sounds DIR]
//         [--from-notification]
//         [--size WxH] [--profile] [--make-loader-rasters DIR] [--help]
struct CommandLine {
    bool headless = false;
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string scene;
    std::string script;
    std::optional<long> frames;
    std::string screenshot;
    bool checkAssets = false;
    bool checkLevels = false;
    std::string dumpSounds;
    std::string makeLoaderRasters;
    bool fromNotification = false;
    int width = 1280, height = 720;
    bool profile = false;
    bool help = false;

    // nullopt and a one-line message for an unknown flag or a bad value.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* usage();
};
