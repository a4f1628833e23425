/*
 * Turns the rectangle and `uvRect` into one textured quad on the draw list, corner by corner in
 * matching order.
 */
#include "platform/engine/ui/RawImage.h"

#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"

namespace engine {

void RawImage::Populate(const UIDrawContext& ctx, const Affine2D& m, Color c) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    // A rectangle collapsed on either axis adds no quad at all.
    if (r.width <= 0 || r.height <= 0) return;
    if (material) c = c * material->color;
    const Vec3 corners[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}),
                             m.Apply({r.xMax(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMin(), 0})};
    // The draw list's texture coordinates have their origin at the top-left: v = 1 - y.
    const float u0 = uvRect.x, u1 = uvRect.x + uvRect.width;
    // With `uvRect` (0, 0.5, 1, 0.5), the upper half, v0 is 0.5 at the bottom corners and v1 is 0
    // at the top ones.
    const float v0 = 1.f - uvRect.y, v1 = 1.f - (uvRect.y + uvRect.height);
    const Vec2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    ctx.list->AddQuad(texture.get(), corners, uv, c);
}

}  // namespace engine
