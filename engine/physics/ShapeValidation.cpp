#include "engine/physics/ShapeValidation.h"

#include <box2d/b2_common.h>
#include <box2d/b2_settings.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

// Box2D welds corners closer than this, so anything finer is not part of the outline it keeps.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;

// Finite, and small enough that the shape's area and inertia are too.
bool finite(float v) {
    return std::fabs(v) <= PhysicsWorld::kMaxMagnitude;
}

bool finite(Vec2 v) {
    return finite(v.x) && finite(v.y);
}

float cross(Vec2 u, Vec2 v) {
    return u.x * v.y - u.y * v.x;
}

// How far `to` lies to the left of the line through points[i] and the point after it.
float leftOfEdge(const std::vector<Vec2>& points, size_t i, Vec2 to) {
    const Vec2 from = points[i];
    const Vec2 edge = points[(i + 1) % points.size()] - from;
    return cross(edge, to - from) / edge.length();
}

// The winding is read off the sharpest turn rather than the area, which a self-crossing outline
// can bring to zero; 0 when every corner sits on the line of the edge before it.
float winding(const std::vector<Vec2>& points) {
    float sharpest = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const float turn = leftOfEdge(points, i, points[(i + 2) % points.size()]);
        if (std::fabs(turn) > std::fabs(sharpest)) sharpest = turn;
    }
    if (std::fabs(sharpest) <= kWeldDistance) return 0;
    return sharpest > 0 ? 1.0f : -1.0f;
}

std::string polygonError(const std::vector<Vec2>& points) {
    const size_t n = points.size();
    if (n < 3 || n > b2_maxPolygonVertices) {
        return "polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, got " +
               std::to_string(n);
    }
    for (size_t i = 0; i < n; ++i) {
        if (!finite(points[i])) return "polygon point " + std::to_string(i) + " is not a number";
        if ((points[(i + 1) % n] - points[i]).length() <= kWeldDistance) {
            return "polygon point " + std::to_string((i + 1) % n) + " repeats the one before it";
        }
    }
    const float side = winding(points);
    if (side == 0) return "polygon is degenerate: its points lie on a line and enclose no area";
    // Strictly convex: every other corner lies clearly on the inner side of every edge, which also
    // refuses outlines that wind round more than once.
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < n; ++k) {
            if (k == i || k == (i + 1) % n) continue;
            if (side * leftOfEdge(points, i, points[k]) <= kWeldDistance) {
                return "polygon is not convex: point " + std::to_string(k) +
                       " is outside the edge from point " + std::to_string(i);
            }
        }
    }
    return {};
}

std::string materialError(const ShapeDef& def) {
    if (!finite(def.offset) || !finite(def.angleDeg)) {
        return "shape offset or angle is not a number";
    }
    if (!finite(def.restitution)) return "shape restitution is not a number";
    if (!(def.density >= 0) || !(def.friction >= 0) || !finite(def.density) ||
        !finite(def.friction)) {
        return "shape density and friction must be zero or more";
    }
    return {};
}

}  // namespace

std::string shapeError(const ShapeDef& def) {
    if (std::string error = materialError(def); !error.empty()) return error;
    switch (def.kind) {
        case ShapeDef::Kind::Circle:
            if (!(def.radius > 0) || !finite(def.radius)) {
                return "circle radius must be more than zero";
            }
            return {};
        case ShapeDef::Kind::Box:
            if (!(def.size.x >= b2_linearSlop && def.size.y >= b2_linearSlop) ||
                !finite(def.size)) {
                return "box sides must be at least " + std::to_string(b2_linearSlop) + " m";
            }
            return {};
        case ShapeDef::Kind::Polygon:
            return polygonError(def.points);
    }
    return "unknown shape kind";
}

}  // namespace eng
