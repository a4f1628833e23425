#pragma once
// PhysicsScene: the engine-internal bridge between the physics components and Box2D. Only
// the physics .cpp files use it; Box2D stays out of every header.
//
// Components register when they are enabled and leave when disabled; Box2D bodies and
// fixtures are made, moved and rebuilt in Sync (before every step and every query), never
// while the game's code runs, and never while Box2D steps. Touching pairs are read from the
// contact list after each step and compared with the previous step's, so a fixture rebuilt
// (a radius change) or a body re-typed reports nothing while its contacts hold.

#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/physics/Physics2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsScene {
public:
    /// Makes a fresh world (engine start).
    static void Start();
    /// Frees the world and forgets every component, with no callbacks (engine shut-down).
    static void Shutdown();
    /// Step 5 of the frame: the fixed steps the frame's game time covers, then callbacks.
    static void FrameStep();
    /// One step of `seconds`, then the callbacks.
    static void StepNow(float seconds);
    /// Creates, moves and rebuilds bodies and fixtures from the components and transforms.
    static void Sync();

    static void ColliderEnabled(Collider2D* c);
    /// Removes the collider's fixtures and reports the exits of the pairs it was in, now.
    static void ColliderDisabled(Collider2D* c);
    static void BodyEnabled(Rigidbody2D* rb);
    static void BodyDisabled(Rigidbody2D* rb);

    /// The enabled Rigidbody2D a collider moves with (nearest on its object or a parent).
    static Rigidbody2D* FindBody(const Collider2D* c);

    static std::vector<Collider2D*> QueryPoint(Vec2 p, int layerMask);
    static std::vector<Collider2D*> QueryCircle(Vec2 center, float radius, int layerMask);
    static RaycastHit2D RayCast(Vec2 origin, Vec2 direction, float distance, int layerMask);
    static bool TestPoint(const Collider2D* c, Vec2 p);
    static Rect Bounds(const Collider2D* c);

    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static double fixedDeltaTime();
    static void SetFixedDeltaTime(double seconds);
};

}  // namespace engine
