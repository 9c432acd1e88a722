#pragma once
#include <array>

#include "game/levels/common/LabelCode.h"

// A word of one to seven capital letters on text labels, kept as alphabet positions
// (0 = "A"); button k (btnProcess with argument k) advances letter k, "Z" wraps to "A".
class ObjectTextAnswer : public LabelCode {
public:
    static constexpr int kCapacity = 7;

    static void describe(eng::ClassBuilder<ObjectTextAnswer>& c);

    void btnProcess(int inB);
    int shown(int position) const { return arrValue[size_t(position)]; }

    void onStart() override;

protected:
    std::string text(int value) const override;

private:
    std::span<int> word() { return std::span<int>(arrValue).first(size_t(mLenght)); }

    std::array<int, kCapacity> arrValue{};
    int mLenght = 0;
};
