/*
 * Combines a graphic's colour factors and draws it, calling the subclass's Populate once per
 * effect offset and then once for the graphic itself, so that it covers its effects.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/ui/Shadow.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject()->rectTransform();
}

Color Graphic::FinalColor(float groupAlpha) const {
    Color c = color * tint_;
    c.a *= crossFadeAlpha_ * groupAlpha;
    return c;
}

void Graphic::Draw(const UIDrawContext& ctx) {
    Color c = FinalColor(ctx.groupAlpha);
    // An invisible graphic draws no effects either, even those that ignore its alpha.
    if (c.a <= 0.f) return;
    for (const auto& comp : gameObject()->components()) {
        auto* fx = dynamic_cast<Shadow*>(comp.get());
        if (!fx || !fx->isActiveAndEnabled()) continue;
        Color ec = fx->effectColor;
        // Example: an effect alpha of 0.5 on a graphic at 0.5 gives 0.25.
        if (fx->useGraphicAlpha) ec.a *= c.a;
        if (ec.a <= 0.f) continue;
        Vec2 offsets[4];
        int n = fx->Offsets(offsets);
        for (int i = 0; i < n; ++i) {
            Affine2D shifted = ctx.toCanvas;
            // The distance is in canvas units: shift after the element's own transform.
            shifted.tx += offsets[i].x;
            shifted.ty += offsets[i].y;
            Populate(ctx, shifted, ec);
        }
    }
    Populate(ctx, ctx.toCanvas, c);
}

// Tests the whole rectangle, whatever is drawn in it; without a RectTransform nothing is hit.
bool Graphic::HitTest(Vec2 localPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(localPoint);
}

}  // namespace engine
