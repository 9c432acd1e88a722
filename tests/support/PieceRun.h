#pragma once
#include <string>
#include <vector>

#include "support/Driver.h"
#include "support/ScreenPatch.h"

// A run of the game that opens one screen straight away (a fixture or a level screen, patched
// or not) and keeps count of the sounds heard, for tests of single puzzle pieces.
class PieceRun {
public:
    explicit PieceRun(uint64_t seed = 1);

    Driver d;

    // False when the screen did not load; its errors are then in d.loadErrorText().
    bool open(const std::string& screen, const std::vector<Patch>& patches = {});
    // Reaches `level` (every level before it won) and opens it from the level map as a player
    // does, the screen patched first; false when the level's screen did not come.
    bool openFromMap(int level, const std::vector<Patch>& patches = {});
    // Clip names played since the previous call, the music left out unless the run hears it.
    std::vector<std::string> newSounds();
    eng::GameObject& object(const std::string& name);
    eng::Vec3 at(const std::string& name) { return object(name).position(); }
    // Finger down on the named object's centre and up again (two frames).
    void tap(const std::string& name) { d.tapObject(name); }
    int status() const;
    void setStatus(int status);

protected:
    // A level run reads the shipped screens only and hears the music too.
    PieceRun(const DriverOptions& options, bool hearMusic);

private:
    bool hearMusic_ = false;
    size_t heard_ = 0;
};
