/*
 * Turns the curve into a flat ribbon of triangles and submits it tinted. Submit asks NeedsRebuild
 * whether the curve or a shape setting differs from the last build, and calls Rebuild if so. The
 * stored vertices carry only a position and a shade, so a change of colour or material needs no
 * rebuild.
 */
#include "platform/engine/spline/SplineTube.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/spline/SplineContainer.h"

namespace engine {
namespace {

constexpr float kEdgeShade = 0.62f;  // the rim of the tube, against 1 along its middle
constexpr int kCapSegments = 8;

// The absolute values keep a mirrored object's tube at a positive width: radius 0.1 under a scale
// of (2, -3) gives 0.2.
float HalfWidth(const Transform* t, float radius) {
    Vec3 s = t->lossyScale();
    return radius * std::min(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace

void SplineTube::SetRadius(float r) {
    radius_ = std::max(0.f, r);
    dirty_ = true;
}

void SplineTube::OnEnable() {
    Renderer::OnEnable();
    dirty_ = true;
}

bool SplineTube::NeedsRebuild(const SplineContainer& sc) const {
    // Asking for version() refreshes the world curve first, so a moved object is noticed here too.
    return dirty_ || builtVersion_ != sc.version() || builtRadius_ != radius_ ||
           builtHalfWidth_ != HalfWidth(transform(), radius_) || builtDensity_ != segmentsPerUnit;
}

void SplineTube::Rebuild() {
    dirty_ = false;
    // Emptied before the early returns, so a tube without a container, width or length has no
    // triangles and Submit draws nothing.
    vertices_.clear();
    indices_.clear();
    const SplineContainer* sc = GetComponent<SplineContainer>();
    if (!sc) return;
    const Spline& sp = sc->spline();
    builtVersion_ = sc->version();
    builtRadius_ = radius_;
    builtDensity_ = segmentsPerUnit;
    float w = HalfWidth(transform(), radius_);
    builtHalfWidth_ = w;
    // The built values are stored before this return; otherwise an empty tube would be rebuilt at
    // every draw.
    if (w <= 0.f || sp.length() <= 0.f) return;

    // A length of 2.5 at 24 samples per unit gives 60 steps; a length of 0.1 gives 3, raised to 8.
    // A density below 1 counts as 1.
    int n = std::max(8, static_cast<int>(std::ceil(sp.length() * std::max(1.f, segmentsPerUnit))));
    bool closed = sp.closed();
    // An open curve needs one ring more than it has steps, for t = 1; a closed one ends on ring 0
    // again.
    int rings = closed ? n : n + 1;
    // Three vertices across: left rim, middle, right rim.
    for (int i = 0; i < rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        Vec2 p = sp.EvaluatePosition(t).xy();
        Vec2 d = sp.EvaluateTangent(t).xy().Normalized();
        // The direction of travel turned a quarter turn to the left, so adding it gives the left
        // rim.
        Vec2 nrm{-d.y, d.x};
        vertices_.push_back({p + nrm * w, kEdgeShade});
        vertices_.push_back({p, 1.f});
        vertices_.push_back({p - nrm * w, kEdgeShade});
    }
    auto quad = [&](int a, int b, int c, int d) {
        // The corners must be passed in order around the quad, as it is split along the diagonal
        // from a to c.
        indices_.insert(indices_.end(), {a, b, c, a, c, d});
    };
    for (int i = 0; i < n; ++i) {
        int j = closed ? (i + 1) % rings : i + 1;
        // Ring i starts at vertex i * 3. With 60 closed steps, step 59 joins ring 59 to ring 0.
        int a = i * 3, b = j * 3;
        quad(a, a + 1, b + 1, b);          // left half
        quad(a + 1, a + 2, b + 2, b + 1);  // right half
    }
    if (closed) return;
    // Round ends: a half disc of rim-shaded wedges around each end's middle vertex.
    auto cap = [&](int ring, Vec2 outward) {
        int centre = ring * 3 + 1;
        Vec2 c = vertices_[static_cast<size_t>(centre)].position;
        Vec2 side = (vertices_[static_cast<size_t>(ring * 3)].position - c);
        int prev = ring * 3;
        for (int k = 1; k <= kCapSegments; ++k) {
            // The angle runs from the left rim (0) through the outward tip (k = 4, half of pi) to
            // the right rim (pi), each wedge sharing the previous wedge's last vertex.
            float a = static_cast<float>(k) / kCapSegments * kPi;
            Vec2 p = c + side * std::cos(a) + outward * (w * std::sin(a));
            int idx = static_cast<int>(vertices_.size());
            vertices_.push_back({p, kEdgeShade});
            indices_.insert(indices_.end(), {centre, prev, idx});
            prev = idx;
        }
    };
    // The start cap faces against the direction of travel, hence the minus sign.
    cap(0, -sp.EvaluateTangent(0.f).xy().Normalized());
    cap(rings - 1, sp.EvaluateTangent(1.f).xy().Normalized());
}

void SplineTube::Submit(DrawList& list) {
    const SplineContainer* sc = GetComponent<SplineContainer>();
    if (!sc) return;
    if (NeedsRebuild(*sc)) Rebuild();
    if (indices_.empty()) return;
    Color c = color;
    if (const Material* m = drawMaterial()) c = c * m->color;
    if (c.a <= 0.f) return;
    scratch_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        float s = vertices_[i].shade;
        // Only red, green and blue are shaded; alpha stays whole, so the rim is as opaque as the
        // middle.
        scratch_[i] = {vertices_[i].position, {c.r * s, c.g * s, c.b * s, c.a}, {0.f, 0.f}};
    }
    list.SetKey(ComputeSortKey());
    list.AddTriangles(nullptr, scratch_.data(), static_cast<int>(scratch_.size()), indices_.data(),
                      static_cast<int>(indices_.size()));
}

}  // namespace engine
