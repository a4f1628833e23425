#pragma once
// SplineTube: a tube drawn along the curve of the SplineContainer on its object, seen from
// the camera as a shaded ribbon (lighter along its middle) with round ends on an open curve.
//
// Fields: "radius" (local units: the tube's world half-width is the radius times the smaller
// of the object's |x| and |y| world scale), "segmentsPerUnit" (samples per world unit of
// length, at least 8 in all), "color" (tint), and the renderer's "material", "sortingLayer"
// and "order". The colour is the material's colour times the tint, read at every draw, so a
// material swap (SetMaterial) shows at once; the shape is rebuilt when the curve, the radius
// or the scale changes, and when the component is switched on.

#include <vector>

#include "platform/engine/render/Renderer.h"

namespace engine {

class SplineContainer;

class SplineTube : public Renderer {
public:
    float radius() const { return radius_; }
    /// Changes the radius (negative values are taken as 0).
    void SetRadius(float r);
    float segmentsPerUnit = 24.f;
    Color color = Color::White();

    /// Rebuilds the shape now (drawing does it when needed).
    void Rebuild();
    /// Triangles of the current shape.
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    void OnEnable() override;
    void Submit(DrawList& list) override;

private:
    friend void RegisterSplineTypes();
    bool NeedsRebuild(const SplineContainer& sc) const;
    float radius_ = 0.1f;
    bool dirty_ = true;
    int builtVersion_ = -1;
    float builtRadius_ = -1.f;
    float builtHalfWidth_ = -1.f;
    float builtDensity_ = -1.f;
    struct TubeVertex {
        Vec2 position;
        float shade;
    };
    std::vector<TubeVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vertex> scratch_;
};

}  // namespace engine
