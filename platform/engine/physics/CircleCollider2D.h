#pragma once
// CircleCollider2D: a circle of `radius` local units around the offset. A scaled object
// scales the radius by the larger of its |x| and |y| world scale.

#include "platform/engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    /// Changes the radius at run time (negative values are clamped to 0); the shape is rebuilt
    /// at the next step or query without reporting the contacts it keeps.
    void SetRadius(float r);

    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const override;

private:
    friend void RegisterPhysicsTypes();
    float radius_ = 0.5f;
};

}  // namespace engine
