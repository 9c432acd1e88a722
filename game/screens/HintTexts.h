#pragma once
#include <cstdint>
#include <string>

// The hint text of each level, keyed by the scene number of its screen. Scenes without a
// hint have none: their header offers no hint button.
class HintTexts {
public:
    // nullptr for a scene without a hint text.
    static const std::string* forScene(int32_t scene);
};
