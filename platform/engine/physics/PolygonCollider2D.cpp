/*
 * Turns a point outline into convex polygon shapes in the body's space. SetPoints only stores the
 * outline and marks the shape changed; BuildShapes later shifts the points by the offset, makes
 * them run counter-clockwise and emits either one polygon or a set of triangles. The helpers rely
 * on that winding, because they read a positive Cross as a left turn.
 */
#include "platform/engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <array>

#include "platform/engine/core/Log.h"
#include "platform/engine/physics/PolygonMath.h"

namespace engine {
namespace {

bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0.f) return false;
    return true;
}

// Points on an edge count as inside, so a vertex that merely touches a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear is found (the outline
// crosses itself).
bool Triangulate(std::vector<Vec2> poly, std::vector<std::array<Vec2, 3>>& out) {
    // Each pass removes one corner, so an outline of n points needs at most n - 2 triangles.
    while (poly.size() > 3) {
        bool clipped = false;
        size_t n = poly.size();
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (Cross(a, b, c) <= 0.f) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (InTriangle(poly[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    // A last triangle with no area is dropped, yet the outline still counts as cut.
    if (Cross(poly[0], poly[1], poly[2]) > 0.f) out.push_back({poly[0], poly[1], poly[2]});
    return true;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const {
    if (points_.size() < 3) {
        Log::Warning("PolygonCollider2D on '{}': {} point(s) make no shape", name(),
                     points_.size());
        return;
    }
    std::vector<Vec2> local;
    for (const Vec2& p : points_) local.push_back(p + offset());
    // For example, (0,0), (0,1), (1,0) gives -1 and is reversed.
    if (SignedArea2(local) < 0.f) std::reverse(local.begin(), local.end());
    auto emit = [&](const Vec2* pts, size_t n) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Polygon;
        for (size_t i = 0; i < n; ++i) s.points.push_back(toBody.Apply(pts[i]).xy());
        out.push_back(std::move(s));
    };
    // A strictly convex outline of 9 points fails this test and becomes 7 triangles.
    if (local.size() <= 8 && IsConvex(local)) {
        emit(local.data(), local.size());
        return;
    }
    std::vector<std::array<Vec2, 3>> tris;
    // Triangles found before a failure stay in tris and never reach out.
    if (!Triangulate(local, tris)) {
        Log::Warning("PolygonCollider2D on '{}': the outline crosses itself; it makes no shape",
                     name());
        return;
    }
    for (const auto& t : tris) emit(t.data(), 3);
}

}  // namespace engine
