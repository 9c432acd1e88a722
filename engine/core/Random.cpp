#include "engine/core/Random.h"

#include <cmath>

namespace eng {

int Random::range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hiExclusive - 1);
    return d(gen_);
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    // uniform_real_distribution is half-open; widen by one ulp so hi can come up.
    std::uniform_real_distribution<float> d(lo, std::nextafter(hi, hi + 1.0f));
    float v = d(gen_);
    return v > hi ? hi : v;
}

}  // namespace eng
