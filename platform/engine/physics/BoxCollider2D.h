#pragma once
// BoxCollider2D: a rectangle of `size` local units centred on the offset.

#include "platform/engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    /// Width and height in local units (negative values are taken as their magnitude).
    void SetSize(Vec2 s);

    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const override;

private:
    friend void RegisterPhysicsTypes();
    Vec2 size_{1.f, 1.f};
};

}  // namespace engine
