/*
 * Holds a 2D transform as six floats, with building, chaining, inverting and reading back of
 * rotation and scale.
 */
#pragma once
#include "engine/core/Math.h"

namespace eng {

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves: scale (2, 1), 90 degrees and move (5, 0) take (1, 0)
    // to (5, 2).
    static Affine trs(Vec2 t, float rotDeg, Vec2 s) {
        float r = degToRad(rotDeg);
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right-hand map is applied first.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const {
        float det = a * d - b * c;
        // A map that flattens the plane has no inverse; the identity is returned instead.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    float rotationDeg() const { return std::atan2(b, a) * 180.0f / kPi; }
    Vec2 scale() const {
        return {std::sqrt(a * a + b * b), (a * d - b * c) / std::sqrt(a * a + b * b)};
    }
};

}  // namespace eng
