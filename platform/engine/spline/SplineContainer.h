#pragma once
// SplineContainer: holds the knots of a curve in its object's local space (fields "knots",
// a list of [x, y] or [x, y, z], and "closed") and answers in world space: the curve is
// rebuilt through the transformed knots whenever the knots or the transform change, so t
// still moves at even speed along the curve as it stands in the world.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/spline/Spline.h"

namespace engine {

class SplineContainer : public Component {
public:
    const std::vector<Vec3>& knots() const { return knots_; }
    bool closed() const { return closed_; }
    /// Replaces the knots (local space).
    void SetKnots(std::vector<Vec3> knots);
    void SetClosed(bool closed);

    /// The curve in world space.
    const Spline& spline() const;
    /// World point at t of the length (see Spline).
    Vec3 EvaluatePosition(float t) const { return spline().EvaluatePosition(t); }
    /// World unit tangent at t.
    Vec3 EvaluateTangent(float t) const { return spline().EvaluateTangent(t); }
    /// Length of the world curve, world units.
    float CalculateLength() const { return spline().length(); }
    /// Bumped whenever the world curve is rebuilt (a tube rebuilds its mesh when it changes).
    int version() const;

private:
    friend void RegisterSplineTypes();
    void Refresh() const;
    std::vector<Vec3> knots_;
    bool closed_ = true;
    int knotsVersion_ = 0;
    // World curve cache.
    mutable Spline world_;
    mutable Affine2D builtMatrix_;
    mutable int builtKnotsVersion_ = -1;
    mutable int version_ = 0;
};

}  // namespace engine
