#include "engine/sdl/RoundRectMesh.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kFade = 0.5f;        // half the width of the faded edge, in pixels
constexpr float kMaxSagitta = 0.2f;  // how far a chord may stray from the true curve

int segmentsFor(float radius) {
    if (radius <= kMaxSagitta) return 1;
    float step = 2.0f * std::acos(1.0f - kMaxSagitta / radius);
    return std::clamp(int(std::ceil(0.5f * kPi / step)), 1, 64);
}

}  // namespace

void RoundRectMesh::build(const RectF& rect, float radius, float thickness, Color color) {
    vertices_.clear();
    indices_.clear();
    float half = 0.5f * std::min(rect.w, rect.h);
    float r = std::clamp(radius, 0.0f, half);
    float t = std::clamp(thickness, 0.0f, half);
    int segments = segmentsFor(r + kFade);
    if (int(unitArc_.size()) != segments + 1) {
        unitArc_.resize(size_t(segments) + 1);
        for (int i = 0; i <= segments; ++i) {
            float a = kPi + 0.5f * kPi * float(i) / float(segments);
            unitArc_[size_t(i)] = {std::cos(a), std::sin(a)};
        }
    }
    loopSize_ = 4 * (segments + 1);
    SDL_Color solid{color.r, color.g, color.b, color.a};
    SDL_Color clear{color.r, color.g, color.b, 0};
    // A frame thinner than the fade is drawn as a fainter one-line ring.
    float innerSolid = t - kFade, outerSolid = kFade;
    if (t < 2 * kFade) {
        innerSolid = outerSolid = 0.5f * t;
        solid.a = Uint8(std::lround(color.a * t / (2 * kFade)));
    }
    addLoop(rect, r, kFade, clear);
    addLoop(rect, r, -outerSolid, solid);
    addLoop(rect, r, -innerSolid, solid);
    addLoop(rect, r, -(t + kFade), clear);
    for (int loop = 0; loop < 3; ++loop) joinLoops(loop, loop + 1);
}

// The outline of rect grown by `offset` (shrunk when negative), corners following.
void RoundRectMesh::addLoop(const RectF& rect, float radius, float offset, SDL_Color color) {
    float x0 = rect.x - offset, y0 = rect.y - offset;
    float x1 = rect.x + rect.w + offset, y1 = rect.y + rect.h + offset;
    if (x1 < x0) x0 = x1 = rect.x + 0.5f * rect.w;
    if (y1 < y0) y0 = y1 = rect.y + 0.5f * rect.h;
    float r = std::clamp(radius + offset, 0.0f, 0.5f * std::min(x1 - x0, y1 - y0));
    // Corners clockwise from the top left; each turns the unit arc a further quarter.
    const SDL_FPoint centres[4] = {
        {x0 + r, y0 + r}, {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}};
    for (int corner = 0; corner < 4; ++corner) {
        for (SDL_FPoint u : unitArc_) {
            for (int q = 0; q < corner; ++q) u = {-u.y, u.x};
            SDL_FPoint p{centres[corner].x + r * u.x, centres[corner].y + r * u.y};
            vertices_.push_back(SDL_Vertex{p, color, SDL_FPoint{0, 0}});
        }
    }
}

// Each quad between the loops is two triangles, but they are not listed side by side: SDL's
// software renderer guesses that two neighbouring triangles sharing an edge are a rectangle,
// and for the quads where a corner meets a side it guesses wrong and leaves a hole.
void RoundRectMesh::joinLoops(int a, int b) {
    int first = a * loopSize_, second = b * loopSize_;
    for (int i = 0; i < loopSize_; ++i) {
        int j = (i + 1) % loopSize_;
        indices_.insert(indices_.end(), {first + i, first + j, second + i});
    }
    for (int i = 0; i < loopSize_; ++i) {
        int j = (i + 1) % loopSize_;
        indices_.insert(indices_.end(), {first + j, second + j, second + i});
    }
}

}  // namespace eng
