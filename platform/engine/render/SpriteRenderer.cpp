/*
 * Turns the renderer's state into draw list entries, either four transformed corners or a sliced
 * rectangle with its matrix, and measures world bounds through the same local rectangle helper.
 */
#include "platform/engine/render/SpriteRenderer.h"

#include "platform/engine/core/GameObject.h"

namespace engine {
namespace {

// Puts the pivot at the local origin: 200 x 100 pixels at 100 per unit with a centred pivot give
// {-1, -0.5, 2, 1}.
Rect LocalRect(const Sprite& s) {
    Vec2 size = s.worldSize();
    return {-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y};
}

}  // namespace

void SpriteRenderer::Submit(DrawList& list) {
    if (!sprite || !sprite->texture || color.a <= 0.f) return;
    Affine2D m = transform()->LocalToWorld();
    list.SetKey(ComputeSortKey());
    if (drawMode == DrawMode::Sliced && sprite->hasBorder()) {
        // Same pivot rule as LocalRect, but the extent comes from the renderer's own size.
        Rect r{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
        list.AddSlicedSprite(*sprite, m, r, 1.f / sprite->pixelsPerUnit, color, drawMaterial());
        return;
    }
    Rect r = LocalRect(*sprite);
    Vec3 c[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}),
                 m.Apply({r.xMax(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMin(), 0})};
    list.AddSprite(*sprite, c, color, drawMaterial(), flipX, flipY);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Rect r = LocalRect(*sprite);
    Affine2D m = transform()->LocalToWorld();
    Vec3 p[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}),
                 m.Apply({r.xMax(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMin(), 0})};
    // Under rotation any corner can be the extreme one, so all four are compared.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
