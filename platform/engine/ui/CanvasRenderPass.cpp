/*
 * Draws the canvases one after another into a shared draw list. For each root canvas, CanvasWalker
 * supplies the graphics with their matrix, group alpha and clip, and each graphic then draws
 * itself through the context. Queued drawing is flushed when the clip changes and at the end of a
 * canvas, because clip and output matrix apply to a whole flush.
 */
#include "platform/engine/ui/CanvasRenderPass.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasWalker.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

// Canvas-space rectangle to whole output pixels (top-left origin).
Rect ToOutputPixels(const Affine2D& toOutput, Rect r) {
    Rect o = CanvasWalker::Bounds(toOutput, r);
    // Edges are rounded, not the size, so masks sharing an edge still meet: 10.4 to 20.6 becomes
    // 10 to 21, width 11.
    float x0 = std::round(o.xMin()), y0 = std::round(o.yMin());
    float x1 = std::round(o.xMax()), y1 = std::round(o.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(Rect a, Rect b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

void CanvasRenderPass::Draw(DrawList& list) {
    // Must precede the walk, which reads the rects that layout sets.
    LayoutRebuilder::RebuildAll();
    int w = RenderDevice::width(), h = RenderDevice::height();
    if (w <= 0 || h <= 0) return;
    // Static to reuse its storage between frames; Collect clears it for each canvas.
    static std::vector<CanvasItem> items;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        auto* rt = canvas->gameObject()->rectTransform();
        if (!rt || Canvas::Of(rt) != canvas) continue;  // nested canvases draw with their root
        CanvasWalker::Collect(canvas, items);
        if (items.empty()) continue;
        Affine2D toOutput = canvas->CanvasToOutput(w, h);
        UIDrawContext ctx;
        ctx.list = &list;
        ctx.pixelsPerUnit =
            canvas->scaleFactor() * static_cast<float>(w) / static_cast<float>(Screen::width());
        std::optional<Rect> clip;  // output pixels
        for (const CanvasItem& item : items) {
            std::optional<Rect> want;
            if (item.clipped) {
                if (item.clip.width <= 0.f || item.clip.height <= 0.f) continue;
                // Skip what lies wholly outside the mask; the margin keeps effects and
                // overflowing text that may still reach into it.
                RectTransform* grt = item.graphic->rectTransform();
                Rect b = CanvasWalker::Bounds(item.toCanvas, grt->rect());
                // Grows each side by half the size plus 8 units: a span of 0 to 100 becomes -58 to
                // 158.
                Rect grown{b.x - b.width * 0.5f - 8.f, b.y - b.height * 0.5f - 8.f,
                           b.width * 2.f + 16.f, b.height * 2.f + 16.f};
                if (!Overlaps(grown, item.clip)) continue;
                want = ToOutputPixels(toOutput, item.clip);
                if (want->width <= 0.f || want->height <= 0.f) continue;
            }
            if (want != clip) {
                // What is queued belongs to the old clip, so it must go out before the clip
                // changes. Neighbours with an equal clip share a flush.
                list.Flush(toOutput, false);
                RenderDevice::SetClip(want);
                clip = want;
            }
            ctx.toCanvas = item.toCanvas;
            ctx.groupAlpha = item.groupAlpha;
            item.graphic->Draw(ctx);
        }
        list.Flush(toOutput, false);
        // The next canvas starts by assuming no clip, so the device must match.
        if (clip) RenderDevice::SetClip(std::nullopt);
    }
}

}  // namespace engine
