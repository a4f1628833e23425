#pragma once
// Graphic: the base of every UI component that draws (Image, Text). A graphic draws into its
// object's RectTransform, in canvas space, after its parents and before its children. Its
// colour is multiplied by the tint of a button or toggle (runtime only), a cross-fade alpha
// and the alpha of the canvas groups above it. A graphic with `raycastTarget` is what the
// event system hits; its events bubble up to the handlers above it.

#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class DrawList;
class Material;
class RectTransform;

/// What a graphic needs to draw itself.
struct UIDrawContext {
    DrawList* list = nullptr;
    /// Matrix from the graphic's local space to canvas space.
    Affine2D toCanvas;
    /// Product of the canvas-group alphas above the graphic (its own object's included).
    float groupAlpha = 1.f;
    /// Output pixels per canvas unit (text is rasterised at this density).
    float pixelsPerUnit = 1.f;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Hit by the event system's raycast.
    bool raycastTarget = true;
    /// Optional material (grey-scale, tint); null draws the texture as it is.
    std::shared_ptr<Material> material;

    /// The object's RectTransform, or nullptr when it has a plain transform (draws nothing).
    RectTransform* rectTransform() const;
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    /// Tint set by a Selectable's colour transition (white when none); not serialized.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    /// Extra alpha factor (a toggle's check mark fades with it); not serialized.
    float crossFadeAlpha() const { return crossFadeAlpha_; }
    void SetCrossFadeAlpha(float a) { crossFadeAlpha_ = Clamp01(a); }
    /// color x tint x cross-fade alpha x `groupAlpha`.
    Color FinalColor(float groupAlpha) const;

    /// Draws the graphic with its Shadow and Outline effects (the effects first).
    void Draw(const UIDrawContext& ctx);
    /// True when the local point (the RectTransform's own space) hits the graphic.
    virtual bool HitTest(Vec2 localPoint) const;

protected:
    /// Adds the graphic's triangles through `toCanvas` in colour `c` (the final colour, or
    /// an effect's colour).
    virtual void Populate(const UIDrawContext& ctx, const Affine2D& toCanvas, Color c) = 0;

private:
    Color tint_ = Color::White();
    float crossFadeAlpha_ = 1.f;
};

}  // namespace engine
