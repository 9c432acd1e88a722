#pragma once
#include "engine/core/ClassRegistry.h"

// One sprite digit of a code: each touch while playing shows the next digit (9 wraps to 0) and
// asks GamesAnswer to check the code. Its object carries an Image and a touch area.
class ObjectNumber : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<ObjectNumber>& c);

    void setAnswer(int inA);
    bool isTrueValue() const;
    int shownDigit() const { return inNumber; }

    void onCreate() override;
    void onTouchDown(const eng::Touch& t) override;

private:
    int inNumber = 0;
    int inAnswer = 0;
};
