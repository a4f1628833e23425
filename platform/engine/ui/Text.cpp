/*
 * Lays out a string in output pixels, rasterises it to a texture and draws that texture as one
 * quad. `Populate` builds a `Key` from the current settings and, when it differs from the cached
 * one, runs `LayOut` and then `Rasterise`; otherwise the old texture is reused. The query methods
 * do not touch this cache: `Lines` and `usedFontSize` run a full layout on each call, and the
 * preferred sizes measure at one pixel per unit.
 */
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/TextGenerator.h"
#include "platform/engine/ui/TextRaster.h"

namespace engine {

struct Text::Laid {
    Key key;
    int pixelSize = 0;
    TextGenResult result;
    Rect box;  // local rect, canvas units
};

Text::Text() = default;
Text::~Text() = default;

Font* Text::activeFont() const {
    if (font) return font.get();
    // The default font is kept once found; while missing it is looked up again (the content
    // may be indexed later) and reported once per text.
    static std::shared_ptr<Font> fallback;
    // The fallback is static, so one loaded font serves all texts.
    if (!fallback) fallback = Resources::Load<Font>(kDefaultFont);
    if (!fallback && !warnedNoFont_) {
        warnedNoFont_ = true;
        Log::Error("text '{}': no font (the default font '{}' is missing from the content)", name(),
                   kDefaultFont);
    }
    return fallback.get();
}

Text::Key Text::MakeKey(float ppu) const {
    Key k;
    RectTransform* rt = rectTransform();
    Rect box = rt ? rt->rect() : Rect{};
    k.text = text;
    k.font = activeFont();
    k.fontSize = fontSize;
    k.pixelsPerUnit = ppu;
    // Rounded to whole pixels, so a change too small to alter the pixel size keeps the texture: at
    // a density of 2, widths of 100.1 and 100.2 both give 200. The rectangle's position is left
    // out because `Populate` reads it when drawing.
    k.boxW = static_cast<int>(std::lround(box.width * ppu));
    k.boxH = static_cast<int>(std::lround(box.height * ppu));
    k.alignment = static_cast<int>(alignment);
    k.lineSpacing = lineSpacing;
    k.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    k.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    k.bestFit = resizeTextForBestFit;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    return k;
}

Text::Laid Text::LayOut(float ppu) const {
    Laid laid;
    laid.key = MakeKey(ppu);
    RectTransform* rt = rectTransform();
    laid.box = rt ? rt->rect() : Rect{};
    const Key& k = laid.key;
    Font* f = const_cast<Font*>(k.font);
    // The key is already filled, so the caller can cache the empty result. Once a font is found
    // the key differs and the text is laid out again.
    if (!f) return laid;

    auto settings = [&](int px) {
        TextGenSettings s;
        s.pixelSize = px;
        // A wrap width of 0 tells the generator not to wrap.
        s.wrapWidth = k.wrap ? static_cast<float>(k.boxW) : 0.f;
        s.boxWidth = static_cast<float>(k.boxW);
        s.boxHeight = static_cast<float>(k.boxH);
        s.truncate = k.truncate;
        s.lineSpacing = lineSpacing;
        s.alignment = alignment;
        return s;
    };
    auto toPixels = [&](int size) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * ppu)));
    };

    int size = fontSize;
    if (resizeTextForBestFit) {
        // The largest size in [min, max] whose wrapped text fits the box (min when none does).
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int hi = std::max(lo, resizeTextMaxSize);
        size = lo;
        // A binary search, which takes it that sizes above one that does not fit will not fit
        // either. For 10 to 40 it tries 25 first, then 33 if that fits or 17 if not.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            TextGenSettings s = settings(toPixels(mid));
            // With truncation on, `maxWidth` would cover only the lines kept, and a size could
            // pass although a dropped line is too wide.
            s.truncate = false;
            TextGenResult r = TextGenerator::Generate(*f, text, s);
            // The half pixel of tolerance is the same as in the generator's truncation, so a size
            // accepted here does not lose its last line there.
            bool fits = r.fullHeight <= s.boxHeight + 0.5f && r.maxWidth <= s.boxWidth + 0.5f;
            if (fits) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    laid.pixelSize = toPixels(size);
    laid.result = TextGenerator::Generate(*f, text, settings(laid.pixelSize));
    return laid;
}

std::vector<TextLineInfo> Text::Lines(float ppu) const {
    Laid laid = LayOut(ppu);
    std::vector<TextLineInfo> out;
    for (const TextGenLine& l : laid.result.lines) {
        // Box pixels (top-left origin, y down) back to local units (y up).
        Rect r{laid.box.x + l.x / ppu, laid.box.yMax() - (l.y + l.height) / ppu, l.width / ppu,
               l.height / ppu};
        out.push_back({l.text, r});
    }
    return out;
}

int Text::usedFontSize(float ppu) const {
    Laid laid = LayOut(ppu);
    // Divides by the density, which must not be zero; the result is rounded to a whole unit.
    return static_cast<int>(std::lround(static_cast<float>(laid.pixelSize) / ppu));
}

// Uses `fontSize` directly as a pixel size, so pixels equal canvas units here. Best fit plays no
// part in either preferred size.
float Text::preferredWidth() const {
    Font* f = activeFont();
    if (!f) return 0.f;
    float w = 0.f;
    for (const std::string& line : TextGenerator::Wrap(*f, fontSize, text, 0.f))
        w = std::max(w, static_cast<float>(f->TextWidth(fontSize, line)));
    return w;
}

float Text::preferredHeight() const {
    Font* f = activeFont();
    if (!f) return 0.f;
    RectTransform* rt = rectTransform();
    TextGenSettings s;
    s.pixelSize = fontSize;
    s.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : 0.f;
    s.truncate = false;
    s.lineSpacing = lineSpacing;
    return TextGenerator::Generate(*f, text, s).fullHeight;
}

void Text::Rasterise(const Laid& laid) {
    // Stored before the early return, so a text that yields no lines is not laid out again every
    // frame.
    cachedKey_ = laid.key;
    texture_.reset();
    if (laid.result.lines.empty() || !laid.key.font) return;
    TextRaster raster = RasteriseText(*const_cast<Font*>(laid.key.font), laid.pixelSize,
                                      laid.result, "text:" + name());
    texture_ = std::move(raster.texture);
    texturePixels_ = raster.pixels;
}

void Text::Populate(const UIDrawContext& ctx, const Affine2D& m, Color c) {
    if (text.empty()) return;
    // Guards the divisions by the density below.
    float ppu = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1.f;
    // Layout and rasterising are redone only when something they depend on changed.
    if (!(MakeKey(ppu) == cachedKey_)) Rasterise(LayOut(ppu));
    RectTransform* rt = rectTransform();
    Rect box = rt ? rt->rect() : Rect{};
    if (!texture_) return;
    const Rect& tp = texturePixels_;
    // The texture covers its own pixel area, not the whole box. With the box at x = -50, a texture
    // x of 10 and a density of 2, the quad starts at -45.
    float lx0 = box.x + tp.x / ppu, lx1 = box.x + (tp.x + tp.width) / ppu;
    float ly1 = box.yMax() - tp.y / ppu, ly0 = box.yMax() - (tp.y + tp.height) / ppu;
    Vec3 corners[4] = {m.Apply({lx0, ly0, 0}), m.Apply({lx0, ly1, 0}), m.Apply({lx1, ly1, 0}),
                       m.Apply({lx1, ly0, 0})};
    // The corners run from lower left by way of upper left, while v grows downwards, so the bottom
    // corners take v = 1.
    Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    ctx.list->AddQuad(texture_.get(), corners, uv, c);
}

}  // namespace engine
