#pragma once
// Quaternion: a full 3D orientation, for the few objects that turn out of the screen's plane.
// Right-handed, as the 2D angle is: a positive turn about z takes x toward y (counter-clockwise
// on screen), and z points out of the screen toward the viewer. Angles are degrees.

#include "platform/engine/core/Math.h"

namespace engine {

struct Quaternion {
    float w = 1.f;
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    static constexpr Quaternion Identity() { return {}; }
    /// A turn of `degrees` about `axis` (any length but 0; a zero axis gives the identity).
    static Quaternion AngleAxis(float degrees, Vec3 axis);
    /// Turns of z degrees about z, then x about x, then y about y (each about the fixed axes).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    /// The smallest turn that takes the direction `from` to the direction `to`. Opposite
    /// directions turn half about z when `from` lies in the screen's plane (so a flip stays
    /// on screen), else about an axis across both. A zero vector gives the identity.
    static Quaternion FromToRotation(Vec3 from, Vec3 to);
    /// The orientation whose forward (z) axis is `forward` and whose up (y) axis leans to
    /// `up`; `forward` along `up` turns z straight onto it. A zero forward gives the identity.
    static Quaternion LookRotation(Vec3 forward, Vec3 up = {0.f, 1.f, 0.f});

    /// `this` after `o`: (this * o) turns a vector by o first.
    Quaternion operator*(const Quaternion& o) const;
    Vec3 Rotate(Vec3 v) const;
    Quaternion Inverse() const { return {w, -x, -y, -z}; }
    Quaternion Normalized() const;
    /// The Euler angles of Euler(), in [0, 360): x from -90 to 90 folded, and z 0 when x is a
    /// quarter turn (all of the turn is then in y).
    Vec3 EulerAngles() const;
    /// True when both turn vectors the same way (q and -q are one orientation).
    bool SameAs(const Quaternion& o, float epsilon = 1e-5f) const;
};

}  // namespace engine
