/*
 * Collects log lines by swapping in its own sink and putting the previous one back on destruction,
 * so nested collectors must end in reverse order.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Log lines while it lives, for code that runs outside a driver.
class LogLines {
public:
    LogLines() : previous_(eng::setLogSink([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogLines() { eng::setLogSink(previous_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool mentions(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string all() const {
        std::string joined;
        for (const auto& line : lines) joined += line + "\n";
        return joined;
    }

    // Must stay declared before previous_, whose initializer installs the sink that writes here.
    std::vector<std::string> lines;

private:
    eng::LogSink previous_;
};
