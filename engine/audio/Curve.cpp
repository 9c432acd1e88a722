/*
 * Evaluates a value that changes over time by finding the two breakpoints around a moment and
 * blending between them. Points must come in ascending time, as the search relies on it and
 * nothing here sorts them.
 */
#include "engine/audio/Curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

Curve::Curve(std::vector<std::pair<double, double>> points, Glide glide)
    : points_(std::move(points)), glide_(glide) {
    // Keeps at least one point, which at() needs for front() and back().
    if (points_.empty()) points_.push_back({0.0, 0.0});
}

double Curve::at(double seconds) const {
    if (seconds <= points_.front().first) return points_.front().second;
    if (seconds >= points_.back().first) return points_.back().second;
    // Finds the first point strictly later; the returns above ensure it has a neighbour on each
    // side. Of two points at the same time the later one counts from that moment, which makes a
    // jump.
    auto next = std::upper_bound(points_.begin(), points_.end(), seconds,
                                 [](double t, const auto& p) { return t < p.first; });
    auto prev = next - 1;
    double span = next->first - prev->first;
    double x = span > 0 ? (seconds - prev->first) / span : 1.0;
    // Halfway from 100 to 400 this gives 200, where the linear blend gives 250. Both values must
    // be nonzero and of the same sign.
    if (glide_ == Glide::Geometric) {
        return prev->second * std::pow(next->second / prev->second, x);
    }
    return prev->second + (next->second - prev->second) * x;
}

Curve Curve::scaled(double factor) const {
    Curve c = *this;
    for (auto& p : c.points_) p.second *= factor;
    return c;
}

Curve Curve::shifted(double delta) const {
    Curve c = *this;
    for (auto& p : c.points_) p.second += delta;
    return c;
}

}  // namespace eng
