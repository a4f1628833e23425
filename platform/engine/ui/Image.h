#pragma once
// Image: draws a sprite (or a flat colour without one) over its rectangle.
//   Simple  - the sprite stretched over the rect (or fitted inside it with preserveAspect).
//   Sliced  - a 9-slice draw: the sprite's border keeps its size (one canvas unit per sprite
//             pixel at 100 pixels per unit), the centre stretches.
//   Filled  - a part of the sprite: `fillAmount` (0..1) of it, horizontally, vertically or
//             as a clockwise (or counter-clockwise) sweep around the centre (Radial360;
//             Radial90 and Radial180 draw as Radial360). Tiled draws as Sliced.

#include <memory>

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/ILayoutElement.h"

namespace engine {

class Sprite;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
    enum class Origin { Origin0, Origin1, Origin2, Origin3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Start of the fill (see Origin); values beyond the method's range read as 0.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Scales a sliced border: canvas units per sprite pixel times this.
    float pixelsPerUnitMultiplier = 1.f;

    /// The filled part of a Filled image, 0..1 (values outside are clamped when drawn).
    float fillAmount = 1.f;

    /// Sizes the rect to the sprite's pixels (canvas units at 100 pixels per unit); no sprite:
    /// nothing changes.
    void SetNativeSize();
    /// The sprite's size in canvas units (zero without a sprite).
    Vec2 NativeSize() const;

    bool HitTest(Vec2 localPoint) const override;
    /// A layout asks for the sprite's native size.
    float minSize(int) const override { return 0.f; }
    float preferredSize(int axis) const override {
        return axis == 0 ? NativeSize().x : NativeSize().y;
    }

protected:
    void Populate(const UIDrawContext& ctx, const Affine2D& toCanvas, Color c) override;

private:
    Rect DrawRect() const;
    void PopulateFilled(const UIDrawContext& ctx, const Affine2D& toCanvas, Rect r, Color c);
};

}  // namespace engine
