/*
 * Draws a world text as one textured quad whose raster is kept between frames. Submit and bounds
 * both go through Refresh first, which compares the fields with the copy in the cache and lays out
 * and rasterises again only on a difference; LocalCorners then turns the cached pixel sizes into
 * local units. Colour and characterSize are not part of that comparison, so changing them needs no
 * new raster.
 */
#include "platform/engine/ui/TextMesh.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextGenerator.h"
#include "platform/engine/ui/TextRaster.h"

namespace engine {

// Refresh fills this struct by position, so its initialiser has to follow the order of these
// fields.
struct TextMesh::Cache {
    // What the raster was made from.
    std::string text;
    const Font* font = nullptr;
    int fontSize = 0;
    float lineSpacing = 0.f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool valid = false;
    // The raster and its place: the block is blockW x blockH pixels, the texture stands at
    // `pixels` from the block's top-left corner.
    std::shared_ptr<Texture> texture;
    Rect pixels;
    float blockW = 0.f;
    float blockH = 0.f;
    bool warnedNoFont = false;
};

TextMesh::TextMesh() : cache_(std::make_unique<Cache>()) {}
TextMesh::~TextMesh() = default;

bool TextMesh::Refresh() {
    Cache& c = *cache_;
    const Font* f = font.get();
    if (!f) {
        static std::shared_ptr<Font> fallback;
        if (!fallback) fallback = Resources::Load<Font>(Text::kDefaultFont);
        f = fallback.get();
        if (!f && !c.warnedNoFont) {
            c.warnedNoFont = true;
            Log::Error(
                "world text '{}': no font (the default font '{}' is missing from the content)",
                name(), Text::kDefaultFont);
        }
    }
    const int px = std::max(1, fontSize);
    if (c.valid && c.text == text && c.font == f && c.fontSize == px &&
        c.lineSpacing == lineSpacing && c.anchor == anchor)
        return c.texture != nullptr;
    // The key is stored before the early return, so an empty text or a missing font is remembered
    // as nothing to draw until the key differs. warnedNoFont is carried over, which keeps the
    // error to one per component.
    c = Cache{text, f, px, lineSpacing, anchor, true, nullptr, {}, 0.f, 0.f, c.warnedNoFont};
    if (text.empty() || !f) return false;
    Font& use = *const_cast<Font*>(f);
    // Measure the block unwrapped, then place the lines inside it by the anchor.
    TextGenSettings s;
    s.pixelSize = px;
    s.truncate = false;
    s.lineSpacing = lineSpacing;
    // wrapWidth stays 0, so only line breaks split the text. The second pass needs this size as
    // its box to align shorter lines against the widest.
    const TextGenResult measured = TextGenerator::Generate(use, text, s);
    s.boxWidth = measured.maxWidth;
    s.boxHeight = measured.fullHeight;
    s.alignment = anchor;
    const TextGenResult laid = TextGenerator::Generate(use, text, s);
    TextRaster raster = RasteriseText(use, px, laid, "worldtext:" + name());
    c.texture = std::move(raster.texture);
    c.pixels = raster.pixels;
    c.blockW = measured.maxWidth;
    c.blockH = measured.fullHeight;
    return c.texture != nullptr;
}

void TextMesh::LocalCorners(Vec3 out[4]) const {
    const Cache& c = *cache_;
    // Divides by the cached size, which is at least 1 only after Refresh has run. With fontSize 48
    // and characterSize 0.5, a 96 x 48 pixel block anchored MiddleCenter gets left = -0.5 and top
    // = 0.25.
    const float unitsPerPixel = characterSize / static_cast<float>(c.fontSize);
    // The block's top-left corner, with the anchor's point of the block at the origin.
    const float left = -AnchorX(anchor) * c.blockW * unitsPerPixel;
    const float top = AnchorFromTop(anchor) * c.blockH * unitsPerPixel;
    const float x0 = left + c.pixels.x * unitsPerPixel,
                x1 = left + (c.pixels.x + c.pixels.width) * unitsPerPixel;
    // Pixels count downwards and local units upwards, so the offsets are subtracted from the top.
    const float y1 = top - c.pixels.y * unitsPerPixel,
                y0 = top - (c.pixels.y + c.pixels.height) * unitsPerPixel;
    out[0] = {x0, y0, 0};
    out[1] = {x0, y1, 0};
    out[2] = {x1, y1, 0};
    out[3] = {x1, y0, 0};
}

void TextMesh::Submit(DrawList& list) {
    // Alpha is tested first, so an invisible text is not rasterised.
    if (color.a <= 0.f || !Refresh()) return;
    Vec3 local[4];
    LocalCorners(local);
    const Affine2D m = transform()->LocalToWorld();
    Vec3 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = m.Apply(local[i]);
    const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    list.SetKey(ComputeSortKey());
    list.AddQuad(cache_->texture.get(), corners, uv, color);
}

Rect TextMesh::bounds() {
    if (!Refresh()) return {};
    Vec3 local[4];
    LocalCorners(local);
    const Affine2D m = transform()->LocalToWorld();
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        // The first corner seeds the limits, so the zeros above do not count as a point.
        const Vec3 p = m.Apply(local[i]);
        x0 = i ? std::min(x0, p.x) : p.x;
        x1 = i ? std::max(x1, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y;
        y1 = i ? std::max(y1, p.y) : p.y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
