/*
 * Caches the world-space curve and builds it lazily: the setters only bump a counter, and the next
 * read compares that counter and the object's matrix with those of the last build.
 */
#include "platform/engine/spline/SplineContainer.h"

#include "platform/engine/core/GameObject.h"

namespace engine {

void SplineContainer::SetKnots(std::vector<Vec3> knots) {
    knots_ = std::move(knots);
    ++knotsVersion_;
}

void SplineContainer::SetClosed(bool closed) {
    if (closed_ == closed) return;
    closed_ = closed;
    ++knotsVersion_;
}

void SplineContainer::Refresh() const {
    Affine2D m = transform() ? transform()->LocalToWorld() : Affine2D{};
    // builtKnotsVersion_ starts at -1 and knotsVersion_ at 0, so the first read builds even when
    // the matrix is the identity.
    bool same = builtKnotsVersion_ == knotsVersion_ && m.a == builtMatrix_.a &&
                m.b == builtMatrix_.b && m.c == builtMatrix_.c && m.d == builtMatrix_.d &&
                m.tx == builtMatrix_.tx && m.ty == builtMatrix_.ty && m.tz == builtMatrix_.tz;
    if (same) return;
    std::vector<Vec3> world;
    world.reserve(knots_.size());
    for (const Vec3& k : knots_) world.push_back(m.Apply(k));
    world_ = Spline(std::move(world), closed_);
    builtMatrix_ = m;
    builtKnotsVersion_ = knotsVersion_;
    ++version_;
}

const Spline& SplineContainer::spline() const {
    Refresh();
    return world_;
}

int SplineContainer::version() const {
    Refresh();
    return version_;
}

}  // namespace engine
