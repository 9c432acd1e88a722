#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"
#include "support/Driver.h"
#include "support/TempFolder.h"

// A data folder of its own for one test, where the store keeps its file; removed afterwards.
class DataDir : public TempFolder {
public:
    static constexpr const char* kPrefs = "prefs.json";

    // The store on this folder, opened as the game opens it; fails the calling test when it
    // does not open.
    std::unique_ptr<eng::Prefs> openPrefs() const {
        std::string error;
        auto prefs = eng::Prefs::openFile(dir(), error);
        EXPECT_TRUE(prefs) << error;
        return prefs;
    }
};

inline DriverOptions inFolder(const DataDir& dir, bool sounds = false) {
    DriverOptions o;
    o.loadSounds = sounds;
    o.dataDir = dir.dir();
    return o;
}
