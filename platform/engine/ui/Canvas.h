#pragma once
// Canvas: the root of a screen-space UI tree, drawn over the world. Canvases draw in
// increasing `sortingOrder` (then in scene order); inside a canvas, children draw after their
// parent, in child order. A CanvasScaler on the same object scales the reference resolution
// (1080 x 2520 by default) to the screen, matching width or height by `matchWidthOrHeight`.
//
// Canvas space: canvas units with the origin at the canvas centre, y up. Screen space: pixels
// with the origin at the lower-left corner.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class RectTransform;

class Camera;

class Canvas : public Component {
public:
    int sortingOrder = 0;
    /// The camera the canvas is rendered for. Canvases here are drawn in screen space over
    /// the world, so drawing does not depend on it; it is kept for code that asks.
    Ref<Camera> worldCamera;

    /// Canvas units per screen pixel inverse: screen pixels per canvas unit.
    float scaleFactor() const;
    /// Size of the canvas in canvas units (the screen divided by the scale factor).
    Vec2 size() const;
    /// Matrix from this canvas's local space to screen pixels (lower-left origin).
    Affine2D CanvasToScreen() const;
    /// Matrix from canvas space to output pixels (top-left origin), for drawing.
    Affine2D CanvasToOutput(int outputWidth, int outputHeight) const;
    /// Keeps the root rect at the screen's size (called every frame for every canvas).
    void Refresh();

    /// The enabled canvases, in drawing order (sorting order, then scene order).
    static std::vector<Canvas*> ActiveCanvases();
    /// The canvas at the root of `t`'s tree (nearest parent canvas), or nullptr.
    static Canvas* Of(const RectTransform* t);
    /// Screen rectangle (pixels, lower-left origin) of a UI element: the bounds of its corners.
    static Rect ScreenRectOf(const RectTransform* t);
    static void RefreshAll();

    void OnEnable() override;
    void OnDisable() override;
    /// Leaves the list of canvases also when freed without hooks (engine shut-down).
    ~Canvas() override;
};

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080.f, 2520.f};
    /// 0 matches the width, 1 the height, in between a logarithmic blend.
    float matchWidthOrHeight = 0.5f;
};

}  // namespace engine
