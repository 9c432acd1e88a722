#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Label;
}

// A code shown on text labels and advanced by the level's buttons, one position per button:
// what ObjectAnswer (digits) and ObjectTextAnswer (letters) share.
class LabelCode : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Label>> arrText;  // one label per position, first position first
    std::vector<int> arrAnswer;

protected:
    // Every position from 0 to values.size() - 1 back to 0, shown on its label.
    void clear(std::span<int> values);
    // One press of the button of position inB while playing: the number sound, the next
    // value (wrapping after `count` values), its label, then the comparison with the answer.
    void advance(std::span<int> values, int inB, int count);
    virtual std::string text(int value) const = 0;

private:
    void show(size_t position, int value);
};
