#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Triangles for a rounded frame, with a one-pixel fade on both edges so the curves look smooth
// without multisampling. Reused from call to call, so drawing allocates nothing once warm.
class RoundRectMesh {
public:
    // The frame's outside is rect with corners of `radius`; it reaches `thickness` inwards.
    void build(const RectF& rect, float radius, float thickness, Color color);
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    void addLoop(const RectF& rect, float radius, float offset, SDL_Color color);
    void joinLoops(int inner, int outer);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_FPoint> unitArc_;  // one quarter turn, from -x to -y
    int loopSize_ = 0;
};

}  // namespace eng
