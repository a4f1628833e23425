/*
 * Builds orientations from angles, axes or directions, composes them, and applies them to vectors
 * or reads them back as Euler angles. The builders end in unit quaternions, up to rounding, and
 * Rotate, EulerAngles and SameAs rely on that without checking. Near-zero axes and directions give
 * the identity, which avoids a division by zero.
 */
#include "platform/engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-9 rounds to exactly 360
// after the addition; the last test turns that into 0 to keep the range half-open.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    return r >= 360.f ? 0.f : r;
}

// The orientation with the given (orthonormal, right-handed) axes as its columns.
Quaternion FromAxes(Vec3 r, Vec3 u, Vec3 f) {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    Quaternion q;
    const float trace = m00 + m11 + m22;
    // Each branch takes the root for a component that is not near zero, because s is four times
    // that component and the others are divided by it. A half turn about z has diagonal (-1, -1,
    // 1) and trace -1, so the last branch runs: s = 4, z = 1 and the rest 0.
    if (trace > 0.f) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
    } else {
        const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
    const float len = axis.Length();
    if (len < 1e-12f) return {};
    const float half = degrees * kDeg2Rad * 0.5f;
    // Dividing by the length here normalises the axis, so callers may pass any nonzero length.
    const float s = std::sin(half) / len;
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::FromToRotation(Vec3 from, Vec3 to) {
    const float lf = from.Length(), lt = to.Length();
    if (lf < 1e-12f || lt < 1e-12f) return {};
    const Vec3 a = from / lf, b = to / lt;
    const float d = std::clamp(Dot(a, b), -1.f, 1.f);
    if (d > 1.f - 1e-7f) return {};
    // For opposite directions both 1 + d and the cross product vanish, so the general formula
    // below has no axis to work with and one must be picked.
    if (d < -1.f + 1e-7f) {
        Vec3 axis = std::fabs(a.z) < 1e-6f ? Vec3{0, 0, 1} : Cross(a, {1, 0, 0});
        if (axis.Length() < 1e-6f) axis = Cross(a, {0, 1, 0});
        return AngleAxis(180.f, axis);
    }
    const Vec3 c = Cross(a, b);
    // With unit inputs this is (1 + cos, sin * axis), which normalises to the half-angle form
    // without trigonometry. From x to y it is (1, 0, 0, 1), scaled to (0.707, 0, 0, 0.707): 90
    // degrees about z.
    return Quaternion{1.f + d, c.x, c.y, c.z}.Normalized();
}

Quaternion Quaternion::LookRotation(Vec3 forward, Vec3 up) {
    const float lf = forward.Length();
    if (lf < 1e-12f) return {};
    const Vec3 f = forward / lf;
    Vec3 r = Cross(up, f);
    // An `up` that is zero or parallel to `forward` defines no right axis.
    if (r.Length() < 1e-6f) return FromToRotation({0, 0, 1}, f);
    r = r / r.Length();
    // f and r are perpendicular unit vectors, so u needs no normalising. Swapping the operands
    // would make the axes left-handed, which FromAxes cannot represent.
    const Vec3 u = Cross(f, r);
    return FromAxes(r, u, f);
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quaternion::Rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    // Expands q * v * q^-1 for a unit q. For 90 degrees about z and v = (1, 0, 0), t is (0, 1.414,
    // 0); t * w adds (0, 1, 0) and the last cross product adds (-1, 0, 0), giving (0, 1, 0).
    const Vec3 t = Cross(u, v) * 2.f;
    return v + t * w + Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(w * w + x * x + y * y + z * z);
    if (n < 1e-12f) return {};
    return {w / n, x / n, y / n, z / n};
}

Vec3 Quaternion::EulerAngles() const {
    // The matrix of Ry * Rx * Rz: m12 = -sin x, m10 / m11 give z, m02 / m22 give y.
    const float m12 = 2.f * (y * z - w * x);
    const float m10 = 2.f * (x * y + w * z), m11 = 1.f - 2.f * (x * x + z * z);
    const float m02 = 2.f * (x * z + w * y), m22 = 1.f - 2.f * (x * x + y * y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float ex = std::asin(std::clamp(-m12, -1.f, 1.f));
    float ey, ez;
    if (std::fabs(m12) < 1.f - 1e-6f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // A quarter turn about x: only y and z together are known; all goes to y.
        const float m00 = 1.f - 2.f * (y * y + z * z), m20 = 2.f * (x * z - w * y);
        // At x = 90 the matrix depends only on y - z, so Euler(90, 30, 10) reads back as about
        // (90, 20, 0).
        ey = std::atan2(-m20, m00);
        ez = 0.f;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

bool Quaternion::SameAs(const Quaternion& o, float epsilon) const {
    // For unit quaternions this is the cosine of half the angle between them, so the default
    // epsilon accepts orientations up to about half a degree apart.
    const float d = std::fabs(w * o.w + x * o.x + y * o.y + z * o.z);
    return d > 1.f - epsilon;
}

}  // namespace engine
