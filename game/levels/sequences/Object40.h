#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
}

// A row of symbols to reproduce by pressing their buttons in order: each right press marks its
// symbol as reproduced, a wrong one redraws the whole row and starts again.
class Object40 : public eng::Behaviour {
public:
    static constexpr int kLength = 6;
    // Button ids are symbol numbers 0 to kLastId; kReproduced is the mark, never a symbol.
    static constexpr int kLastId = 5;
    static constexpr int kReproduced = 4;

    std::vector<eng::Ref<eng::Image>> arImg;  // one image per position of the row
    std::vector<int> arrAnswer;               // the symbols to press, in order

    static void describe(eng::ClassBuilder<Object40>& c);
    static std::string symbolSprite(int id);

    void btnButton(int inB);
    void reload();
    int rightPresses() const { return inButton; }

    void onStart() override;

private:
    int inButton = 0;
};
