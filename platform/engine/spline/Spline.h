#pragma once
// Spline: a smooth curve through its knots (centripetal Catmull-Rom, so it neither loops nor
// overshoots between unevenly spaced knots), open or closed, evaluated by t in [0, 1] of its
// length: equal steps of t are equal distances along the curve.
//
// A closed curve joins its last knot back to its first and wraps t (1.25 is 0.25); an open
// one clamps t to [0, 1]. Fewer than two knots give a point (or the origin for none).

#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class Spline {
public:
    Spline() = default;
    Spline(std::vector<Vec3> knots, bool closed);

    const std::vector<Vec3>& knots() const { return knots_; }
    bool closed() const { return closed_; }
    /// Length along the curve, in the knots' units.
    float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
    /// Curve pieces between knots (knots - 1 open, knots closed).
    int segmentCount() const;

    /// The point at t of the length.
    Vec3 EvaluatePosition(float t) const;
    /// The unit direction of travel at t (zero when the curve is a point).
    Vec3 EvaluateTangent(float t) const;
    /// The point at the curve's own parameter u in [0, 1] of one segment (uneven speed).
    Vec3 EvaluateSegment(int segment, float u) const;

private:
    void Build();
    float Wrap(float t) const;
    // The segment and its own parameter at a distance along the curve.
    void Locate(float distance, int& segment, float& u) const;
    Vec3 Knot(int i) const;

    std::vector<Vec3> knots_;
    bool closed_ = false;
    std::vector<float> cumulative_;  // length at each sample, kSamples per segment
};

}  // namespace engine
