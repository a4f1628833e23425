/*
 * Packs colours and builds, combines and inverts the 2D affine transforms, keeping z as a plain
 * offset apart from the 2x2 part.
 */
#include "platform/engine/core/Math.h"

namespace engine {

uint32_t Color::ToRGBA8() const {
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, or 0x80.
    auto byte = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.f + 0.5f); };
    return (byte(r) << 24) | (byte(g) << 16) | (byte(b) << 8) | byte(a);
}

Affine2D Affine2D::TRS(Vec3 t, float rotationDeg, Vec3 s) {
    float rad = rotationDeg * kDeg2Rad;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    Affine2D m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    m.tz = t.z;
    return m;
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.tz = o.tz + tz;
    return m;
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    Affine2D m;
    // Returning before a to d are assigned keeps their identity defaults and avoids dividing by
    // zero.
    if (std::fabs(det) < 1e-20f) {
        m.tx = -tx;
        m.ty = -ty;
        m.tz = -tz;
        return m;
    }
    float inv = 1.f / det;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // Uses the linear part already inverted above: scale 2 with offset 6 gives scale 0.5 with
    // offset -3, so 8 maps back to 1.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.tz = -tz;
    return m;
}

}  // namespace engine
