#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Driver.h"
#include "support/Kit.h"

// A run of the game that has reached `level` and opened it from the level map, as a player
// does: the loader, the map (which brings the audio manager), then the level's button.
class LevelRun {
public:
    explicit LevelRun(int level, uint64_t seed = 1);

    Driver d;

    // Presses a shown control by name, like a finger.
    void tap(const std::string& name) { d.tapObject(name); }
    std::string sprite(const std::string& imageObject) const;
    // Clip names played since the previous call.
    std::vector<std::string> newSounds();
    int status() const;
    bool won() const;
    // What the hint and skip panels do while they are open.
    void holdInPause();
    void releasePause();

    template <class T>
    T& puzzle(const std::string& name) {
        T* p = d.get<T>(name);
        if (!p) throw std::runtime_error("no " + name + " on " + d.scene());
        return *p;
    }

private:
    size_t heard_ = 0;
};
