#pragma once
// Physics2D: the settings of the 2D physics and its queries.
//
// The step: physics runs on game time in fixed steps of `fixedDeltaTime` (1/120 s by
// default), at step 5 of the frame. Each frame runs as many steps as the game time that
// passed covers (none while the time scale is 0; at most 8, a longer frame drops the rest),
// so the result does not depend on the frame rate. Before each step, kinematic and static
// bodies and every trigger take their pose from their transform; after it, dynamic bodies
// write theirs back. Trigger enter and exit callbacks follow the frame's last step.
//
// Queries see the colliders as the transforms place them now (they synchronise first) and
// include triggers. The `layerMask` is a bit set of object layers.

#include <limits>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class Collider2D;

constexpr int kAllLayers = ~0;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  ///< nullptr: nothing was hit
    Vec2 point;                      ///< world point of the hit
    Vec2 normal;                     ///< surface normal at the hit (zero for a start inside)
    float distance = 0.f;            ///< from the origin, world units
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    /// World gravity, units per second squared (default (0, -9.81)).
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    /// Length of one physics step, seconds of game time. Values <= 0 are refused (logged).
    static double fixedDeltaTime();
    static void SetFixedDeltaTime(double seconds);

    /// Every collider containing the world point, by increasing z, then oldest first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
    /// The first of OverlapPointAll, or nullptr.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    /// Every collider overlapping the circle, by increasing z, then oldest first.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    /// The first collider along the ray. A collider containing the origin is hit at distance
    /// 0, so a distance of 0 asks what lies under the origin. A zero direction is refused.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kAllLayers);
    /// Moves every body to its transform now (queries do this themselves).
    static void SyncTransforms();
    /// Runs one step of `seconds` now, then the trigger callbacks (tests and tools).
    static void Simulate(float seconds);
};

/// Registers the physics component types.
void RegisterPhysicsTypes();
/// Creates the physics world and hooks the step into the frame (step 5).
void StartPhysics();

}  // namespace engine
