#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The one random source of a run; tests and automation seed it.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Whole number in [lo, hiExclusive); lo when the range is empty.
    int range(int lo, int hiExclusive);
    // Float in [lo, hi], both ends included.
    float range(float lo, float hi);

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
