#pragma once
// RectTransform: the transform of a UI element. Its rectangle is placed in the parent's
// rectangle by anchors (normalised corners of the parent rect), a pivot (normalised point of
// its own rect), the anchored position (pivot relative to the anchor reference point) and the
// size delta (size beyond the anchors' span). Units are the parent's local units (canvas units
// under a canvas). The local position is derived from these values.

#include "platform/engine/core/Transform.h"

namespace engine {

class RectTransform final : public Transform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.f, 100.f};

    /// The rectangle in its own local space (pivot at the origin).
    Rect rect() const;
    /// Lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin() const;
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax() const;
    /// Moves the lower-left corner; the upper-right corner stays.
    void SetOffsetMin(Vec2 v);
    /// Moves the upper-right corner; the lower-left corner stays.
    void SetOffsetMax(Vec2 v);
    /// Sets the size along one axis (0 = x, 1 = y) keeping the anchors: sizeDelta = size - span.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Stretches over the whole parent rect (anchors 0..1, offsets 0).
    void Stretch();

    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 p) override;

    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 out[4]) const;
    /// The parent's rectangle in the parent's local space (empty when the parent is no rect).
    Rect ParentRect() const;
    /// Set by a canvas on its own root: the rect size it must have regardless of anchors.
    void SetFixedSize(bool fixed, Vec2 size = {});

protected:
    Vec3 MatrixTranslation() const override { return localPosition(); }

private:
    Vec2 AnchorReference() const;
    bool fixedSize_ = false;
    Vec2 fixed_{};
};

}  // namespace engine
