#pragma once
// CanvasRenderPass: the overlay pass that draws the UI over the world. Every active root
// canvas in drawing order; inside a canvas every graphic in walk order (a parent before its
// children, children in order), through the canvas's matrix to output pixels, clipped to the
// masks above it. The layout is rebuilt first. Graphics wholly outside their mask are skipped.

namespace engine {

class DrawList;

class CanvasRenderPass {
public:
    /// Draws every canvas through `list` (flushing it as clips change).
    static void Draw(DrawList& list);
};

}  // namespace engine
