#pragma once
// LayoutRebuilder: lays out every active canvas. Run before the event system's raycasts and
// before drawing, so both see the same places. Per canvas, over the active objects that carry
// a layout controller: widths first (sizes computed children first, then set parents first,
// a fitter on an object before its group), then heights the same way (a text's height
// depends on the width it was given).

namespace engine {

class Transform;

class LayoutRebuilder {
public:
    /// Lays out every active canvas.
    static void RebuildAll();
    /// Lays out the tree below `root` (itself included).
    static void Rebuild(Transform* root);
};

}  // namespace engine
