#pragma once
#include <algorithm>

#include "game/levels/taps/GS15.h"
#include "game/levels/taps/GS26.h"
#include "game/levels/taps/Object25.h"
#include "tests/playthrough/Playthrough.h"

namespace playthrough {

// Things touched a number of times or in an order, the count and the order read from the screen.
inline void addTaps(std::map<int, Playthrough::Solve>& to) {
    to[8] = [](Playthrough& p) {  // the bomb, once for every knot of its fuse
        GS15* bomb = p.puzzle<GS15>("bomb");
        if (!bomb) return p.fail("no bomb");
        return p.tapAll(Playthrough::times("bomb", int(bomb->arrObj.size())));
    };
    to[18] = [](Playthrough& p) {  // the 9 turned upside down
        return p.tapAll(Playthrough::times("nine", Object25::kWinningTouch));
    };
    to[19] = [](Playthrough& p) {  // the gems in the order of their ids, as the eyes show
        std::vector<std::pair<int, std::string>> gems;
        for (eng::GameObject* o : p.engine().objects())
            if (auto* g = o->get<GS26>(); g && o->alive()) gems.push_back({g->inID, o->name()});
        std::sort(gems.begin(), gems.end());
        Playthrough::Taps taps;
        for (auto& [id, name] : gems) taps.push_back(name);
        return p.tapAll(taps);
    };
}

}  // namespace playthrough
