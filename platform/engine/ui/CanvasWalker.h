#pragma once
// CanvasWalker: the one walk of a canvas tree that both drawing and the raycast use, so that
// what is hit is exactly what is seen. Depth-first in child order (a parent before its
// children), active objects only; it carries the matrix to canvas space, the canvas-group
// alpha and raycast blocking, and the clip rectangle of the masks above.

#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

struct CanvasItem {
    Graphic* graphic = nullptr;
    /// The graphic's local space to canvas space.
    Affine2D toCanvas;
    float groupAlpha = 1.f;
    /// Canvas groups above let raycasts through to this graphic.
    bool blocksRaycasts = true;
    /// Clip rectangle in canvas space, when a mask is above the graphic.
    bool clipped = false;
    Rect clip;
};

class CanvasWalker {
public:
    /// The drawable graphics of `canvas` (enabled, on active objects with a RectTransform) in
    /// drawing order; `out` is cleared first.
    static void Collect(const Canvas* canvas, std::vector<CanvasItem>& out);
    /// Bounds in canvas space of a local rectangle seen through `toCanvas`.
    static Rect Bounds(const Affine2D& toCanvas, Rect local);
    /// Intersection of two rectangles (zero size when they do not overlap).
    static Rect Intersect(Rect a, Rect b);
};

}  // namespace engine
