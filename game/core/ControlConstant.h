#pragma once

// Tags that level objects carry and puzzles look for.
class ControlConstant {
public:
    static constexpr const char* mWin = "win";
    static constexpr const char* mBall = "ball";
    static constexpr const char* mBtnNumber = "btnNumber";
    static constexpr const char* mHand = "hand";
    static constexpr const char* mBottle = "bottle";
    static constexpr const char* mPlayer = "p";
};
