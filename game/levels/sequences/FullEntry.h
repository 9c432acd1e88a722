#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class Image;
class LoadContext;
struct Sprite;
}  // namespace eng

// An entry of a fixed number of presses judged when it is full: right wins the level, wrong
// blocks input for a pause and then clears. The level classes keep the state under their own
// names and lend it to this for the length of one call.
class FullEntry {
public:
    FullEntry(std::vector<int>& answer, std::vector<int>& value,
              std::vector<eng::Ref<eng::Image>>& indicators, const eng::Sprite*& on,
              const eng::Sprite*& off, int& count, float& pause, int length, int lastId,
              float pauseSeconds)
        : answer_(answer),
          value_(value),
          indicators_(indicators),
          on_(on),
          off_(off),
          count_(count),
          pause_(pause),
          length_(length),
          lastId_(lastId),
          pauseSeconds_(pauseSeconds) {}

    // Playing, no pause running, and an id that a button may pass.
    bool accepts(int id) const;
    // Records an accepted press and judges the entry once it is full.
    void press(int id);
    // The pause runs down on frame time in every game status; its end clears the entry.
    void countDown(float dt);
    void clear();
    // The lists and sprites are required fields of the level class; the loader refuses them.
    void refuseAnswerOutsideTheIds(const char* answerField, eng::LoadContext& ctx) const;

private:
    bool isRight() const;

    std::vector<int>& answer_;
    std::vector<int>& value_;
    std::vector<eng::Ref<eng::Image>>& indicators_;
    const eng::Sprite*& on_;
    const eng::Sprite*& off_;
    int& count_;
    float& pause_;
    int length_, lastId_;
    float pauseSeconds_;
};
