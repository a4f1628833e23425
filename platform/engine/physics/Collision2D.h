#pragma once
// Collision2D: what a component hears of a solid contact (two colliders that are not
// triggers) after a physics step, from its own side. Each contact point carries the impulses
// the step's solver applied there (newton seconds): along the normal, which points from the
// other collider into this one, and along the tangent (normal.y, -normal.x). So for this side
// normal x normalImpulse + tangent x tangentImpulse summed over the points is the impulse the
// contact gave this body during the step.

#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;  // world position
    Vec2 normal;
    float normalImpulse = 0.f;
    float tangentImpulse = 0.f;
};

struct Collision2D {
    Ref<Collider2D> collider;  // this side
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;  // null for a static collider without a body
    Ref<Rigidbody2D> otherRigidbody;
    /// The points of the last step that solved the contact; empty in an exit.
    std::vector<ContactPoint2D> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
