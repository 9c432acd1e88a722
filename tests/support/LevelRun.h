#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Kit.h"
#include "support/PieceRun.h"

// A run of the game that has reached `level` and opened it from the level map, as a player
// does: the loader, the map (which brings the audio manager), then the level's button.
class LevelRun : public PieceRun {
public:
    explicit LevelRun(int level, uint64_t seed = 1);

    std::string sprite(const std::string& imageObject) const;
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
};
