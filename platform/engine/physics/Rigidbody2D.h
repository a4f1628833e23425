#pragma once
// Rigidbody2D: puts its object (and the colliders on it and below it) under the physics
// step. A dynamic body falls with gravity x `gravityScale` and writes its pose back to the
// transform after every step; a kinematic body follows its transform (and its velocity, if
// given one); a static body stays where its transform is.
//
// Settings take effect at the next physics step or query; velocity reads what the last
// step left (or what was set since).

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    /// Changes the type. Turning a body kinematic or static stops it (velocity zero).
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    /// true: kinematic; false: dynamic.
    void SetIsKinematic(bool on) {
        SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    /// Multiplier of the world's gravity for a dynamic body (0: no gravity; negative rises).
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Linear velocity, world units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v);
    /// Angular velocity, degrees per second (counter-clockwise).
    float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond);
    /// Mass of a dynamic body in kilograms (default 1; values <= 0 are refused and logged).
    float mass() const { return mass_; }
    void SetMass(float kg);
    /// A body that is not simulated takes no part in the physics: its colliders touch and
    /// report nothing and point queries do not find them.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    /// Keeps the rotation fixed (the step never turns the body).
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);

    /// A force (newtons, applied during the next step) or an impulse (changes the velocity
    /// now), on a dynamic body; other bodies ignore it.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- used by the physics bridge ---
    /// Bumped by every change of type, simulation, mass or rotation lock.
    int settingsVersion() const { return settingsVersion_; }
    bool velocityDirty() const { return velocityDirty_; }
    /// Called by the bridge after a step: the body's velocity as the step left it.
    void SyncVelocityFromStep(Vec2 v, float angularDegrees);
    void ClearVelocityDirty() { velocityDirty_ = false; }
    Vec2 pendingForce() const { return force_; }
    void ClearPendingForce() { force_ = {}; }

private:
    friend void RegisterPhysicsTypes();
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.f;
    float mass_ = 1.f;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    Vec2 velocity_{};
    float angularVelocity_ = 0.f;
    Vec2 force_{};
    bool velocityDirty_ = false;
    int settingsVersion_ = 0;
};

}  // namespace engine
