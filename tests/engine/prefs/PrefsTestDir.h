/*
 * Gives the store tests a private folder on disk and a record of the log, both undone by
 * destructors even when an assertion ends a test early. Raw files can be written and read beside
 * the store opened on the same folder, so a test can spoil or inspect what it keeps there. The log
 * sink is global, so captures that overlap must end in the reverse order of their start.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace eng::test {

// A fresh data folder per test, removed afterwards.
class PrefsTestDir {
public:
    PrefsTestDir() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
        // literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX");
        char* made = mkdtemp(pattern.data());
        // When a constructor throws, the destructor does not run, so remove_all is never called
        // with an empty path.
        if (!made) throw std::runtime_error("mkdtemp failed");
        path = made;
    }
    ~PrefsTestDir() {
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }

    std::string file(const std::string& name) const { return path + "/" + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a store opens it.
        std::ofstream(file(name), std::ios::binary | std::ios::trunc) << text;
    }
    // A missing file reads as empty text, which readJson then reports as not being JSON.
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Fails the calling test when the file is missing or is not JSON.
    nlohmann::json readJson(const std::string& name) const {
        auto doc = nlohmann::json::parse(read(name), nullptr, false);
        // EXPECT and not ASSERT, because the fatal form returns without a value and so works only
        // in void functions.
        EXPECT_FALSE(doc.is_discarded()) << name << " is not JSON:\n" << read(name);
        return doc;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            found.push_back(entry.path().filename().string());
        }
        // directory_iterator gives entries in no fixed order, and callers compare whole lists.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Contents of every file set aside as damaged, in name order.
    std::vector<std::string> damagedContents() const {
        std::vector<std::string> contents;
        for (const auto& name : names()) {
            if (name.find(".damaged-") != std::string::npos) contents.push_back(read(name));
        }
        return contents;
    }

    std::unique_ptr<Prefs> open() const {
        std::string error;
        auto prefs = Prefs::openFile(path, error);
        EXPECT_TRUE(prefs) << error;
        return prefs;
    }

    std::string path;
};

class LogCapture {
public:
    // The sink holds this object's address, so the object must stay where it is while installed.
    // lines is declared before previous_ and is therefore ready before the first message can
    // arrive.
    LogCapture() : previous_(setLogSink([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogCapture() { setLogSink(previous_); }

    bool mentions(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::string all() const {
        std::string joined;
        for (const auto& line : lines) joined += line + "\n";
        return joined;
    }

    std::vector<std::string> lines;

private:
    LogSink previous_;
};

}  // namespace eng::test
