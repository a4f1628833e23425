#pragma once
// Small polygon helpers of the physics module (points in order around the outline).

#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

/// Twice the area of triangle o, a, b, positive when counter-clockwise.
inline float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Twice the signed area of a polygon (positive when its points run counter-clockwise).
inline float SignedArea2(const std::vector<Vec2>& pts) {
    float a = 0.f;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

}  // namespace engine
