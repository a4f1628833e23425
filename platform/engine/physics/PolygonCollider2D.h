#pragma once
// PolygonCollider2D: a simple polygon (convex or not) through `points`, local units, shifted
// by the offset. Concave outlines are cut into triangles; either winding is accepted.

#include <vector>

#include "platform/engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    /// Replaces the outline; fewer than 3 points (or a self-crossing outline) gives no shape,
    /// with a warning naming the object.
    void SetPoints(std::vector<Vec2> points);

    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const override;

private:
    friend void RegisterPhysicsTypes();
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
