/*
 * Flattens a canvas tree into a list of graphics in drawing order. Walk recurses from the canvas
 * and passes its state by value, so what one child changes never reaches its siblings. Collect
 * starts with a fresh state, leaving out the canvas's own transform, which keeps results in canvas
 * space.
 */
#include "platform/engine/ui/CanvasWalker.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectMask2D.h"

namespace engine {
namespace {

struct WalkState {
    Affine2D toCanvas;
    float alpha = 1.f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

void Walk(const Transform* t, WalkState st, std::vector<CanvasItem>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    Graphic* graphic = nullptr;
    const RectMask2D* mask = nullptr;
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (comp->isDestroying()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups) {
                // Replaces what was inherited: under a group of alpha 0.5, a group of 0.5 gives
                // 0.25, or 0.5 when it ignores its parents.
                st.alpha = g->alpha;
                st.blocks = g->blocksRaycasts;
            } else {
                st.alpha *= g->alpha;
                st.blocks = st.blocks && g->blocksRaycasts;
            }
        } else if (auto* gr = dynamic_cast<Graphic*>(comp)) {
            // The first enabled graphic on an object is the one listed.
            if (!graphic && gr->enabled()) graphic = gr;
        } else if (auto* m = dynamic_cast<RectMask2D*>(comp)) {
            if (m->enabled()) mask = m;
        }
    }
    auto* rt = dynamic_cast<const RectTransform*>(t);
    if (graphic && rt)
        out.push_back({graphic, st.toCanvas, st.alpha, st.blocks, st.clipped, st.clip});
    // Applied after the object's own graphic is listed, so a mask clips its descendants but not
    // itself. Nested masks narrow the clip; a rotated mask clips to its upright bounds.
    if (mask && rt) {
        Rect r = CanvasWalker::Bounds(st.toCanvas, rt->rect());
        st.clip = st.clipped ? CanvasWalker::Intersect(st.clip, r) : r;
        st.clipped = true;
    }
    for (const Transform* child : t->children()) {
        WalkState cs = st;
        cs.toCanvas = st.toCanvas * child->LocalMatrix();
        Walk(child, cs, out);
    }
}

}  // namespace

void CanvasWalker::Collect(const Canvas* canvas, std::vector<CanvasItem>& out) {
    out.clear();
    if (!canvas || !canvas->transform()) return;
    Walk(canvas->transform(), WalkState{}, out);
}

Rect CanvasWalker::Bounds(const Affine2D& m, Rect r) {
    // All four corners are needed, since rotation or a flip can make any of them the extreme.
    Vec3 p[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}),
                 m.Apply({r.xMax(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMin(), 0})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec3& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect CanvasWalker::Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Touching edges count as empty, and an empty clip stays empty through further intersections.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.f, 0.f};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
