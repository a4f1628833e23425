#include "platform/engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    r = std::max(0.f, r);
    if (r == radius_) return;
    radius_ = r;
    MarkShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const {
    // The radius follows the larger axis scale, so a squashed circle still covers its sprite.
    float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
    float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = toBody.Apply(offset()).xy();
    s.radius = radius_ * std::max(sx, sy);
    out.push_back(std::move(s));
}

}  // namespace engine
