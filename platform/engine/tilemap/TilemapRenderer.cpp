/*
 * Emits one quad per filled cell on every Submit, reading tiles afresh from the Tilemap beside it,
 * so an edit shows at the next draw with no cache to refresh.
 */
#include "platform/engine/tilemap/TilemapRenderer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/tilemap/Tilemap.h"

namespace engine {

void TilemapRenderer::Submit(DrawList& list) {
    const Tilemap* tm = GetComponent<Tilemap>();
    if (!tm || !tm->map) return;
    Color tint = color * tm->color;
    if (tint.a <= 0.f) return;
    Affine2D m = transform()->LocalToWorld();
    list.SetKey(ComputeSortKey());
    BoundsInt b = tm->cellBounds();
    float s = tm->cellSize();
    for (int y = b.yMin(); y < b.yMax(); ++y)
        for (int x = b.xMin(); x < b.xMax(); ++x) {
            const Tile* t = tm->GetTile(x, y);
            if (!t || !t->sprite) continue;
            float x0 = static_cast<float>(x) * s, y0 = static_cast<float>(y) * s;
            // Corners run lower left, upper left, upper right, lower right in local space; the
            // matrix then carries over rotation and scale.
            Vec3 c[4] = {m.Apply({x0, y0, 0.f}), m.Apply({x0, y0 + s, 0.f}),
                         m.Apply({x0 + s, y0 + s, 0.f}), m.Apply({x0 + s, y0, 0.f})};
            list.AddSprite(*t->sprite, c, tint, drawMaterial());
        }
}

}  // namespace engine
