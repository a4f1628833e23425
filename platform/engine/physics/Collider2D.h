#pragma once
// Collider2D: the base of the 2D shapes that touch, report trigger contacts and answer point
// queries and pointer events. A collider belongs to the nearest Rigidbody2D on its object or
// a parent; without one it is static.
//
// Trigger contacts are reported when at least one of the two colliders belongs to a dynamic
// or kinematic Rigidbody2D (two static colliders never report), after the physics step, to
// OnTriggerEnter2D / OnTriggerExit2D of the enabled components of both objects. A disabled
// collider touches nothing; disabling one that touches reports the exits at once.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Rigidbody2D;

/// One convex piece of a collider, in the space of its body (world units, unrotated).
struct ColliderShape {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Circle;
    Vec2 center;               ///< circle centre
    float radius = 0.f;        ///< circle radius
    std::vector<Vec2> points;  ///< convex polygon, counter-clockwise, 3 to 8 points
};

class Collider2D : public Component {
public:
    /// A trigger reports contacts and never pushes; a solid collider collides.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    /// Offset of the shape from the object's pivot, local units.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);

    /// The Rigidbody2D the collider moves with, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// True when the world point lies inside the shape (synchronised with the transforms).
    bool OverlapPoint(Vec2 worldPoint) const;
    /// World-space bounds of the shape (empty when disabled).
    Rect bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- used by the physics bridge ---
    /// Bumped by every change of shape, offset or trigger flag.
    int shapeVersion() const { return shapeVersion_; }
    /// Appends the convex pieces of the shape, given the matrix from the object's local space
    /// to the body's space; a degenerate shape appends nothing (and logs once).
    virtual void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const = 0;

protected:
    void MarkShapeChanged();

private:
    friend void RegisterPhysicsTypes();
    bool isTrigger_ = false;
    Vec2 offset_{};
    int shapeVersion_ = 0;
};

}  // namespace engine
