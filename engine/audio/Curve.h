#pragma once
#include <utility>
#include <vector>

namespace eng {

// A recipe value over time: a constant, or breakpoints (seconds, value) held flat outside
// their span. Pitches and cutoffs glide geometrically, so a sweep sounds even to the ear.
class Curve {
public:
    enum class Glide { Linear, Geometric };

    Curve() = default;
    explicit Curve(double constant) : points_{{0.0, constant}} {}
    Curve(std::vector<std::pair<double, double>> points, Glide glide);

    double at(double seconds) const;
    bool isConstant() const { return points_.size() < 2; }
    double lastTime() const { return points_.empty() ? 0.0 : points_.back().first; }
    Curve scaled(double factor) const;
    Curve shifted(double delta) const;

private:
    std::vector<std::pair<double, double>> points_{{0.0, 0.0}};
    Glide glide_ = Glide::Linear;
};

}  // namespace eng
