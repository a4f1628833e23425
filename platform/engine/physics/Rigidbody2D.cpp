/*
 * Holds a body's settings and motion as plain values for the physics bridge to pick up. Changes of
 * type, mass, simulation or rotation lock raise settingsVersion_, while velocity writes set
 * velocityDirty_, which keeps a step's result from overwriting them.
 */
#include "platform/engine/physics/Rigidbody2D.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace engine {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    // A body turned back to dynamic skips this and keeps its current velocity.
    if (type != RigidbodyType2D::Dynamic) {
        velocity_ = {};
        angularVelocity_ = 0.f;
        velocityDirty_ = true;
    }
    ++settingsVersion_;
}

// Leaves settingsVersion_ alone, so a reader has to fetch the scale itself rather than wait for a
// version change.
void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    velocityDirty_ = true;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    velocityDirty_ = true;
}

void Rigidbody2D::SetMass(float kg) {
    // Written as a negation so that NaN is refused too.
    if (!(kg > 0.f)) {
        Log::Error("Rigidbody2D on '{}': a mass of {} kg is refused; it stays {} kg", name(), kg,
                   mass_);
        return;
    }
    mass_ = kg;
    ++settingsVersion_;
}

void Rigidbody2D::SetSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    ++settingsVersion_;
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    if (freezeRotation_ == on) return;
    freezeRotation_ = on;
    ++settingsVersion_;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    // An impulse of 6 on a mass of 2 adds 3 to the velocity at once; forces add up in force_ until
    // ClearPendingForce.
    if (mode == ForceMode2D::Impulse)
        SetVelocity(velocity_ + force / mass_);
    else
        force_ += force;
}

void Rigidbody2D::SyncVelocityFromStep(Vec2 v, float angularDegrees) {
    if (velocityDirty_) return;  // set since the step began: the new value wins
    velocity_ = v;
    angularVelocity_ = angularDegrees;
}

void Rigidbody2D::OnEnable() {
    PhysicsScene::BodyEnabled(this);
}
void Rigidbody2D::OnDisable() {
    PhysicsScene::BodyDisabled(this);
}
void Rigidbody2D::OnDestroy() {
    PhysicsScene::BodyDisabled(this);
}

}  // namespace engine
