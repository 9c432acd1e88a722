#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/Driver.h"

// A data folder of its own for one test, removed afterwards.
class DataDir {
public:
    DataDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "qz-data-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    std::string prefsFile() const { return path + "/prefs.json"; }
    bool hasPrefsFile() const { return std::filesystem::exists(prefsFile()); }
    void writePrefs(const std::string& text) const { std::ofstream(prefsFile()) << text; }
    std::string readPrefs() const {
        std::ifstream in(prefsFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // prefs.json as JSON; discarded when it does not parse.
    nlohmann::json prefsJson() const { return nlohmann::json::parse(readPrefs(), nullptr, false); }
    // Files set aside as damaged or unreadable.
    int asideCount() const {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(path))
            n += e.path().filename().string().find(".damaged") != std::string::npos;
        return n;
    }

    std::string path;
};

// Log lines while it lives, for code that runs outside a driver.
class LogLines {
public:
    LogLines() : previous_(eng::setLogSink([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogLines() { eng::setLogSink(previous_); }
    std::vector<std::string> lines;

private:
    eng::LogSink previous_;
};

inline DriverOptions inFolder(const DataDir& dir, bool sounds = false) {
    DriverOptions o;
    o.loadSounds = sounds;
    o.dataDir = dir.path;
    return o;
}
