#pragma once
#include <array>

#include "game/levels/common/LabelCode.h"

// A four-digit code on text labels; button k (btnProcess with argument k) advances digit k.
class ObjectAnswer : public LabelCode {
public:
    static constexpr int kDigits = 4;

    static void describe(eng::ClassBuilder<ObjectAnswer>& c);

    void btnProcess(int inB);
    int shown(int position) const { return arrValue[size_t(position)]; }

    void onStart() override;

protected:
    std::string text(int value) const override;

private:
    std::array<int, kDigits> arrValue{};
};
