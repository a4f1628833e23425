/*
 * Turns a width and height into one four-cornered polygon around the offset; a changed size only
 * marks the shape, and the scene rebuilds it later.
 */
#include "platform/engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 s) {
    s = {std::fabs(s.x), std::fabs(s.y)};
    if (s == size_) return;
    size_ = s;
    MarkShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const {
    Vec2 h = size_ * 0.5f;
    Vec2 o = offset();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    // Counter-clockwise from the lower left: size (2, 1) at offset (1, 0) gives (0, -0.5), (2,
    // -0.5), (2, 0.5), (0, 0.5) before toBody.
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        s.points.push_back(toBody.Apply(o + corner).xy());
    out.push_back(std::move(s));
}

}  // namespace engine
