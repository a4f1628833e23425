/*
 * Turns a sprite, or a flat colour when there is no sprite texture, into draw list geometry for
 * one UI rectangle. DrawRect settles the area first and both HitTest and Populate use it, so what
 * is drawn and what is hit agree. Populate then picks one route: sliced, filled or plain quad. The
 * filled route builds a polygon in fractions of the rect, and the same fractions give both the
 * vertex positions and the texture coordinates.
 */
#include "platform/engine/ui/Image.h"

#include <cmath>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"

namespace engine {
namespace {

// Canvas units per sprite pixel: a sprite of 100 pixels per unit maps one pixel to one unit.
constexpr float kReferencePixelsPerUnit = 100.f;

struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // u0,v0 lower-left; v grows downwards in the texture
};

// Pixel rows count downwards, so the lower edge of the sprite has the larger v. In a texture 100
// high, a rect with y 20 and height 30 gives v0 = 0.5 and v1 = 0.2. Without a texture the default
// covers 0..1.
UvRect SpriteUv(const Sprite* s) {
    if (!s || !s->texture) return {};
    float tw = static_cast<float>(s->texture->width()),
          th = static_cast<float>(s->texture->height());
    const Rect& p = s->pixelRect;
    return {p.x / tw, (p.y + p.height) / th, (p.x + p.width) / tw, p.y / th};
}

// Texture coordinate of a point of `r` (fractions fx, fy from its lower-left corner).
Vec2 UvAt(const UvRect& uv, float fx, float fy) {
    return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v0 + (uv.v1 - uv.v0) * fy};
}

}  // namespace

// A pixels-per-unit value of zero or less counts as 100, which avoids a division by zero. At 200
// pixels per unit, a 64 pixel wide sprite is 32 units wide.
Vec2 Image::NativeSize() const {
    if (!sprite) return {};
    float k = kReferencePixelsPerUnit / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f);
    return {sprite->pixelRect.width * k, sprite->pixelRect.height * k};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    Vec2 n = NativeSize();
    rt->SetSizeWithCurrentAnchors(0, n.x);
    rt->SetSizeWithCurrentAnchors(1, n.y);
}

// Fits the sprite's aspect inside the rect and shares out the leftover room by the pivot. A square
// sprite in a 200 x 100 rect becomes 100 x 100, and pivot.x 0.5 moves it right by 50. Sliced and
// Tiled keep the full rect, as do empty sizes, which would otherwise be divided by.
Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!preserveAspect || !sprite || type == Type::Sliced || type == Type::Tiled) return r;
    Vec2 n = NativeSize();
    if (n.x <= 0 || n.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = n.x / n.y, rectAspect = r.width / r.height;
    Vec2 size = spriteAspect > rectAspect ? Vec2{r.width, r.width / spriteAspect}
                                          : Vec2{r.height * spriteAspect, r.height};
    Vec2 pivot = rt->pivot;
    return {r.x + (r.width - size.x) * pivot.x, r.y + (r.height - size.y) * pivot.y, size.x,
            size.y};
}

// Margins left by preserveAspect do not count as hits. The fill amount is not considered, so the
// unfilled part of a Filled image still does.
bool Image::HitTest(Vec2 p) const {
    return DrawRect().Contains(p);
}

void Image::Populate(const UIDrawContext& ctx, const Affine2D& m, Color c) {
    Rect r = DrawRect();
    if (r.width <= 0 || r.height <= 0) return;
    DrawList& list = *ctx.list;
    const Material* mat = material.get();
    if (sprite && sprite->texture && (type == Type::Sliced || type == Type::Tiled)) {
        float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
        // The multiplier divides here: at 100 pixels per unit a value of 2 gives 0.5 units per
        // pixel, a border half as thick. The 0.01 floor keeps the divisor above zero.
        float unitsPerPixel =
            kReferencePixelsPerUnit / ppu / std::max(pixelsPerUnitMultiplier, 0.01f);
        list.AddSlicedSprite(*sprite, m, r, unitsPerPixel, c, mat);
        return;
    }
    if (type == Type::Filled) {
        PopulateFilled(ctx, m, r, c);
        return;
    }
    Vec3 corners[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}),
                       m.Apply({r.xMax(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMin(), 0})};
    if (sprite && sprite->texture) {
        list.AddSprite(*sprite, corners, c, mat);
    } else {
        // This AddQuad call takes no material, so its colour is multiplied in beforehand;
        // AddSprite above receives the material itself.
        if (mat) c = c * mat->color;
        Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        list.AddQuad(nullptr, corners, uv, c);
    }
}

void Image::PopulateFilled(const UIDrawContext& ctx, const Affine2D& m, Rect r, Color c) {
    float f = Clamp01(fillAmount);
    if (f <= 0.f) return;
    if (material) c = c * material->color;
    Texture* tex = sprite ? sprite->texture.get() : nullptr;
    // AddTriangles is given only a texture and vertex colours, so the material's grayscale and
    // colour have to be applied before the call.
    if (tex && material && material->grayscale) tex = &tex->Grayscale();
    UvRect uv = SpriteUv(sprite.get());

    // Points as fractions of the rect from its lower-left corner.
    std::vector<Vec2> poly;
    // Origin 1 fills from the far end: with f = 0.3 the strip runs from 0.7 to 1. Any other origin
    // starts at 0.
    if (fillMethod == FillMethod::Horizontal) {
        float a = fillOrigin == 1 ? 1.f - f : 0.f, b = fillOrigin == 1 ? 1.f : f;
        poly = {{a, 0}, {a, 1}, {b, 1}, {b, 0}};
    } else if (fillMethod == FillMethod::Vertical) {
        float a = fillOrigin == 1 ? 1.f - f : 0.f, b = fillOrigin == 1 ? 1.f : f;
        poly = {{0, a}, {0, b}, {1, b}, {1, a}};
    } else {
        // A sweep from the origin's direction around the centre, as a fan of triangles.
        static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
        float start = kStart[(fillOrigin >= 0 && fillOrigin < 4) ? fillOrigin : 0];
        float sweep = f * 360.f * (fillClockwise ? -1.f : 1.f);
        auto boundary = [](float deg) {
            float a = deg * kDeg2Rad;
            float dx = std::cos(a), dy = std::sin(a);
            // Distance from the centre to the first side of the unit square the ray meets. A ray
            // parallel to a pair of sides gets 1e9 for them, so the other pair decides.
            float t = std::min(std::fabs(dx) > 1e-6f ? 0.5f / std::fabs(dx) : 1e9f,
                               std::fabs(dy) > 1e-6f ? 0.5f / std::fabs(dy) : 1e9f);
            return Vec2{0.5f + dx * t, 0.5f + dy * t};
        };
        poly.push_back({0.5f, 0.5f});
        poly.push_back(boundary(start));
        // Corners lie at 45 + 90k degrees; include those the sweep passes.
        float dir = sweep < 0 ? -1.f : 1.f;
        // First corner strictly past the start in the sweep direction. From the bottom (-90)
        // clockwise by a quarter, this gives -135 and the end is -180, so the polygon is centre,
        // bottom middle, lower-left corner, left middle.
        float next = dir > 0 ? std::floor((start - 45.f) / 90.f + 1.f) * 90.f + 45.f
                             : std::ceil((start - 45.f) / 90.f - 1.f) * 90.f + 45.f;
        float end = start + sweep;
        while ((dir > 0 && next < end) || (dir < 0 && next > end)) {
            poly.push_back(boundary(next));
            next += 90.f * dir;
        }
        poly.push_back(boundary(end));
    }

    std::vector<Vertex> verts;
    verts.reserve(poly.size());
    for (Vec2 p : poly) {
        Vec3 q = m.Apply({r.x + p.x * r.width, r.y + p.y * r.height, 0});
        verts.push_back({q.xy(), c, UvAt(uv, p.x, p.y)});
    }
    std::vector<int> idx;
    // Fan around point 0, giving two triangles fewer than points. Sweeps beyond half a turn are
    // not convex, but still fill correctly because point 0 is then the centre.
    for (size_t i = 1; i + 1 < verts.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    ctx.list->AddTriangles(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
}

}  // namespace engine
