/*
 * Setters ignore equal values and otherwise bump a version number through MarkShapeChanged, while
 * queries and enabling or disabling are passed straight to PhysicsScene with this collider as the
 * argument.
 */
#include "platform/engine/physics/Collider2D.h"

#include "platform/engine/physics/PhysicsScene.h"

namespace engine {

void Collider2D::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    MarkShapeChanged();
}

void Collider2D::SetOffset(Vec2 o) {
    if (offset_ == o) return;
    offset_ = o;
    MarkShapeChanged();
}

void Collider2D::MarkShapeChanged() {
    ++shapeVersion_;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return PhysicsScene::FindBody(this);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    return PhysicsScene::TestPoint(this, worldPoint);
}

Rect Collider2D::bounds() const {
    return PhysicsScene::Bounds(this);
}

void Collider2D::OnEnable() {
    PhysicsScene::ColliderEnabled(this);
}
void Collider2D::OnDisable() {
    PhysicsScene::ColliderDisabled(this);
}
void Collider2D::OnDestroy() {
    // Makes the same call as OnDisable, so PhysicsScene can be told twice about one collider.
    PhysicsScene::ColliderDisabled(this);
}

}  // namespace engine
