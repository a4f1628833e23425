// UltilsFuntion: the texture and sprite helpers.

#include <algorithm>
#include <cmath>

#include "framework/config/GameConfig.h"
#include "framework/util/UltilsFuntion.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/TextAnchor.h"

namespace BeatFramework {
namespace {

using engine::Texture;

// Pixels are packed with red in the top byte and alpha in the lowest, so 0xFF000080 is red with
// alpha 128.
uint8_t AlphaOf(uint32_t rgba) {
    return static_cast<uint8_t>(rgba & 0xFF);
}

// `shift` is the channel's bit offset: 24 for red, 16 for green, 8 for blue, 0 for alpha. The
// result runs from 0 to 1.
float Channel(uint32_t rgba, int shift) {
    return static_cast<float>((rgba >> shift) & 0xFF) / 255.f;
}

// The inverse of Channel: a byte that goes through Channel and back comes out unchanged. Values
// are clamped before they are scaled, so none can spill into the neighbouring channel, and rounded
// rather than cut: 0.5 becomes 127.5 and then 128.
uint32_t Pack(float r, float g, float b, float a) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return (byte(r) << 24) | (byte(g) << 16) | (byte(b) << 8) | byte(a);
}

// The texture's pixel at a fractional position (pixel centres at +0.5) by its filter.
uint32_t Sample(const Texture& t, float x, float y) {
    // Point filtering takes the one pixel that contains the position. The clamp keeps a position
    // on the far edge inside the texture. It needs at least one pixel on each side, which Resize
    // checks before it samples.
    if (t.filterMode() == engine::FilterMode::Point)
        return t.GetPixel(std::clamp(static_cast<int>(std::floor(x)), 0, t.width() - 1),
                          std::clamp(static_cast<int>(std::floor(y)), 0, t.height() - 1));
    // Any filter other than Point is blended from four pixels. Taking off 0.5 turns a position
    // into a distance from pixel centres: x = 2.0 gives fx = 1.5, so pixels 1 and 2 count half
    // each. At the borders the clamp repeats the edge pixel instead of reading outside.
    const float fx = std::clamp(x - 0.5f, 0.f, static_cast<float>(t.width() - 1));
    const float fy = std::clamp(y - 0.5f, 0.f, static_cast<float>(t.height() - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, t.width() - 1), y1 = std::min(y0 + 1, t.height() - 1);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const uint32_t p[4] = {t.GetPixel(x0, y0), t.GetPixel(x1, y0), t.GetPixel(x0, y1),
                           t.GetPixel(x1, y1)};
    float c[4];
    for (int k = 0; k < 4; ++k) {
        // k = 0 to 3 gives the shifts 24, 16, 8 and 0, the order in which Pack takes its
        // arguments. Each channel is blended along x in both rows first, then between the rows
        // along y.
        const int shift = 24 - 8 * k;
        const float top = Channel(p[0], shift) + (Channel(p[1], shift) - Channel(p[0], shift)) * tx;
        const float bottom =
            Channel(p[2], shift) + (Channel(p[3], shift) - Channel(p[2], shift)) * tx;
        c[k] = top + (bottom - top) * ty;
    }
    return Pack(c[0], c[1], c[2], c[3]);
}

// Shared last step of the sprite makers. The texture must not be null, as its name and size are
// read here, and it is moved into the sprite only after those reads.
std::shared_ptr<engine::Sprite> SpriteOver(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                           engine::Vec2 pivot) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = texture->name();
    sprite->pixelRect = {0, 0, static_cast<float>(texture->width()),
                         static_cast<float>(texture->height())};
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->texture = std::move(texture);
    return sprite;
}

// The sprite's rectangle in whole pixels of its texture (top-left origin).
struct PixelRect {
    int x, y, w, h;
};

// Rounds to the nearest pixel instead of cutting, so a rectangle stored as 31.9999 wide still
// counts as 32.
PixelRect RectOf(const engine::Sprite& s) {
    return {static_cast<int>(std::lround(s.pixelRect.x)),
            static_cast<int>(std::lround(s.pixelRect.y)),
            static_cast<int>(std::lround(s.pixelRect.width)),
            static_cast<int>(std::lround(s.pixelRect.height))};
}

}  // namespace

std::shared_ptr<engine::Sprite> UltilsFuntion::CreateSpriteFromTexture(
    std::shared_ptr<Texture> texture, float pixelPerUnit, engine::Vec2 pivot) {
    if (!texture) return nullptr;
    return SpriteOver(std::move(texture), pixelPerUnit, pivot);
}

std::shared_ptr<engine::Sprite> UltilsFuntion::CreateSpriteFromByteArray(
    std::span<const uint8_t> data, engine::FilterMode filterMode, float pixelperunit,
    engine::Vec2 pivot) {
    std::shared_ptr<Texture> texture = Texture::Decode(data, "sprite from bytes");
    if (!texture) return nullptr;
    texture->SetFilterMode(filterMode);
    return SpriteOver(std::move(texture), pixelperunit, pivot);
}

// The size argument goes unused: the texture gets its size from the decoded picture.
std::shared_ptr<engine::Sprite> UltilsFuntion::CreateSpriteFromByteArray(
    std::span<const uint8_t> data, engine::Vec2Int) {
    return CreateSpriteFromByteArray(data, engine::FilterMode::Point, kDefaultPixelsPerUnit,
                                     {0.5f, 0.5f});
}

std::shared_ptr<Texture> UltilsFuntion::ConvertSpriteToTexture(const engine::Sprite& sprite) {
    const PixelRect r = RectOf(sprite);
    // An empty rectangle still gives a 1 x 1 texture. The loops below use the unrounded-up r.w and
    // r.h, so in that case they copy nothing.
    std::shared_ptr<Texture> out = Texture::Create(std::max(1, r.w), std::max(1, r.h), sprite.name);
    if (!out) return nullptr;
    out->SetFilterMode(engine::FilterMode::Point);
    if (sprite.texture)
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                out->SetPixel(x, y, sprite.texture->GetPixel(r.x + x, r.y + y));
    out->Apply();
    return out;
}

std::shared_ptr<engine::Sprite> UltilsFuntion::CreateSpriteOverlay(
    const engine::Sprite& spriteOrigin, engine::Color colorResult, float pixelPerUnit) {
    const PixelRect r = RectOf(spriteOrigin);
    std::shared_ptr<Texture> out =
        Texture::Create(std::max(1, r.w), std::max(1, r.h), spriteOrigin.name + "#overlay");
    if (!out) return nullptr;
    out->SetFilterMode(engine::FilterMode::Point);
    const uint32_t fill = colorResult.ToRGBA8();
    if (spriteOrigin.texture)
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                out->SetPixel(
                    x, y,
                    AlphaOf(spriteOrigin.texture->GetPixel(r.x + x, r.y + y)) > 0 ? fill : 0u);
    out->Apply();
    // The pivot is passed on unchanged because it is relative to the sprite's rectangle, and that
    // rectangle is now the whole texture.
    return SpriteOver(std::move(out), pixelPerUnit, spriteOrigin.pivot);
}

std::shared_ptr<engine::Sprite> UltilsFuntion::CreateSpriteFromShape(
    const engine::Sprite& spriteOrigin, const Texture& textureCut, int cntPixelMapping) {
    const int n = cntPixelMapping;
    // The shape is taken from the whole source texture, not just the sprite's rectangle. That is
    // why the pivot has to be worked out again at the end.
    const Texture* source = spriteOrigin.texture.get();
    if (n < 1 || !source) return nullptr;
    const int w = source->width() * n, h = source->height() * n;
    std::shared_ptr<Texture> out = Texture::Create(w, h, spriteOrigin.name + "#shape");
    if (!out) return nullptr;
    out->SetFilterMode(engine::FilterMode::Point);
    // Both pictures are lined up at their lower edges, as their coordinates count from there.
    const int cutShift = textureCut.height() - h;
    for (int j = 0; j < source->height(); ++j)
        for (int i = 0; i < source->width(); ++i) {
            // Pixels of a clear block are not written at all, so they stay as Texture::Create made
            // them.
            if (AlphaOf(source->GetPixel(i, j)) == 0) continue;
            for (int b = 0; b < n; ++b)
                for (int a = 0; a < n; ++a) {
                    // Source pixel i covers columns n * i to n * i + n - 1: with n = 3, pixel 2
                    // fills columns 6 to 8. The same x then picks the column of textureCut, so its
                    // picture runs on across blocks instead of restarting in each.
                    const int x = n * i + a, y = n * j + b;
                    out->SetPixel(x, y, textureCut.GetPixel(x, y + cutShift));
                }
        }
    out->Apply();
    // The pivot stays on the same point of the picture, now measured over the whole texture.
    const PixelRect r = RectOf(spriteOrigin);
    const float tw = static_cast<float>(source->width()), th = static_cast<float>(source->height());
    // The pivot counts from the bottom while the rectangle counts from the top, so y is turned
    // over first. In a texture 100 high, a rectangle at y = 20 with height 40 ends 40 above the
    // bottom; a pivot of 0.5 adds 20, giving 60 / 100 = 0.6.
    const engine::Vec2 pivot{
        (static_cast<float>(r.x) + spriteOrigin.pivot.x * static_cast<float>(r.w)) / tw,
        (th - static_cast<float>(r.y + r.h) + spriteOrigin.pivot.y * static_cast<float>(r.h)) / th};
    // The picture has n times the pixels per side, so n times the pixels per unit keeps its size
    // in the world.
    return SpriteOver(std::move(out), spriteOrigin.pixelsPerUnit * static_cast<float>(n), pivot);
}

std::shared_ptr<Texture> UltilsFuntion::AddWaterMark(const Texture& texture,
                                                     const Texture& watermarkTexture,
                                                     engine::TextAnchor anchor) {
    const int W = texture.width(), H = texture.height();
    const int w = watermarkTexture.width(), h = watermarkTexture.height();
    std::shared_ptr<Texture> out = Texture::Create(W, H, texture.name());
    if (!out) return nullptr;
    out->CopyPixels(texture);
    // The block's corner measured from the lower-left, then its top row from the top.
    int x0 = 0, fromBottom = 0;
    const int index = static_cast<int>(anchor);
    // LowerLeft and values outside 0 to 8 keep the zeros set above, which place the watermark in
    // the lower-left corner.
    if (index >= 0 && index <= 8 && anchor != engine::TextAnchor::LowerLeft) {
        // The anchor's number is read as a 3 x 3 table, row by row from the top: 5 gives column 2
        // and row 1, the middle of the right edge.
        const int column = index % 3, row = index / 3;
        x0 = column == 0 ? 0 : (column == 1 ? W / 2 - w / 2 : W - w);
        fromBottom = row == 0 ? H - h : (row == 1 ? H / 2 - h / 2 : 0);
    }
    // Turns the distance from the bottom into a top row. With H = 100 and h = 20, an upper anchor
    // has fromBottom = 80 and starts at row 0; a lower one has 0 and starts at row 80.
    const int y0 = H - fromBottom - h;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int x = x0 + i, y = y0 + j;
            // x0 and y0 can be negative. A watermark 80 wide centred on a texture 50 wide starts
            // at 25 - 40 = -15, so only its columns 15 to 64 are drawn.
            if (x < 0 || y < 0 || x >= W || y >= H)
                continue;  // a larger watermark is cut at the edges
            const uint32_t base = out->GetPixel(x, y), mark = watermarkTexture.GetPixel(i, j);
            const float t = std::clamp(Channel(mark, 0), 0.f, 1.f);
            float c[4];
            for (int k = 0; k < 4; ++k) {
                const int shift = 24 - 8 * k;
                // Alpha is blended like the colours: a mark with alpha 0.5 over an opaque pixel
                // leaves 1 + (0.5 - 1) * 0.5 = 0.75.
                c[k] = Channel(base, shift) + (Channel(mark, shift) - Channel(base, shift)) * t;
            }
            out->SetPixel(x, y, Pack(c[0], c[1], c[2], c[3]));
        }
    out->Apply();
    return out;
}

bool UltilsFuntion::Resize(Texture& texture2D, int targetX, int targetY, bool,
                           engine::FilterMode filter) {
    if (targetX < 1 || targetY < 1) {
        engine::Log::Error(
            "Resize of texture '{0}' to {1} x {2} refused: each side must be at least 1",
            texture2D.name(), targetX, targetY);
        return false;
    }
    // The texture's own pixels cannot be read back: nothing changes.
    auto unreadable = [&texture2D] {
        engine::Log::Error("Read/Write is not enabled on texture {0}", texture2D.name());
        return false;
    };
    if (texture2D.width() < 1 || texture2D.height() < 1) return unreadable();
    // The pixels are saved in a second texture before Reinitialize gives this one its new size.
    // The copy also takes the current filter, because Sample goes by the filter of the texture it
    // reads; the new filter is set only after the redraw.
    std::shared_ptr<Texture> old =
        Texture::Create(texture2D.width(), texture2D.height(), texture2D.name());
    if (!old || !old->CopyPixels(texture2D)) return unreadable();
    old->SetFilterMode(texture2D.filterMode());
    if (!texture2D.Reinitialize(targetX, targetY)) return unreadable();
    // Source pixels per target pixel. Going from 4 to 2 pixels gives 2, so the centre of target
    // pixel 0 falls at 0.5 * 2 = 1.0, the border between source pixels 0 and 1.
    const float sx = static_cast<float>(old->width()) / static_cast<float>(targetX);
    const float sy = static_cast<float>(old->height()) / static_cast<float>(targetY);
    for (int y = 0; y < targetY; ++y)
        for (int x = 0; x < targetX; ++x)
            texture2D.SetPixel(x, y,
                               Sample(*old, (static_cast<float>(x) + 0.5f) * sx,
                                      (static_cast<float>(y) + 0.5f) * sy));
    texture2D.SetFilterMode(filter);
    texture2D.Apply();
    return true;
}

std::optional<std::pair<engine::Vec2, engine::Vec2>>
UltilsFuntion::GetBoundsSpriteRenderWithoutAlpha(const engine::SpriteRenderer& targetSprite,
                                                 float markAlphaRemove) {
    const engine::Sprite* sprite = targetSprite.sprite.get();
    if (!sprite || !sprite->texture) return std::nullopt;
    const PixelRect r = RectOf(*sprite);
    // The minimums start past the last pixel and the maximums at -1, so the first pixel that
    // passes sets all four. A maxX still at -1 means none passed, which also covers an empty
    // rectangle before the divisions by its size.
    int minX = r.w, minY = r.h, maxX = -1, maxY = -1;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            if (static_cast<float>(AlphaOf(sprite->texture->GetPixel(r.x + x, r.y + y))) / 255.f <=
                markAlphaRemove)
                continue;
            const int up = r.h - 1 - y;  // rows counted from the bottom, as world y grows
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, up);
            maxY = std::max(maxY, up);
        }
    if (maxX < 0) return std::nullopt;
    const engine::Rect b = targetSprite.bounds();
    const float tw = static_cast<float>(r.w), th = static_cast<float>(r.h);
    // The + 1 takes in the far edge of the last pixel. If columns 2 to 4 of 10 pass and the bounds
    // start at 0 and are 5 wide, x runs from 5 * 2 / 10 = 1 to 5 * 5 / 10 = 2.5.
    return std::pair{engine::Vec2{b.x + b.width * static_cast<float>(minX) / tw,
                                  b.y + b.height * static_cast<float>(minY) / th},
                     engine::Vec2{b.x + b.width * static_cast<float>(maxX + 1) / tw,
                                  b.y + b.height * static_cast<float>(maxY + 1) / th}};
}

bool UltilsFuntion::isHasNearPixelColor(int x, int y, int width, int height,
                                        const Texture& textureOrigin) {
    for (const engine::Vec2Int& d : GameConfig::IndexsAroundTile) {
        const int nx = x + d.x, ny = y + d.y;
        // The area test comes first, so a neighbour outside the given width and height is never
        // read.
        if (nx >= 0 && nx < width && ny >= 0 && ny < height &&
            AlphaOf(textureOrigin.GetPixel(nx, ny)) > 0)
            return true;
    }
    return false;
}

std::shared_ptr<Texture> UltilsFuntion::ToTexture2D(engine::RenderTexture& rTex) {
    // Rendering has to come before the copy, which takes the pixels that this call produced.
    if (!rTex.Render()) return nullptr;
    std::shared_ptr<Texture> out = Texture::Create(rTex.width(), rTex.height(), rTex.name());
    if (!out || !out->CopyPixels(rTex.texture())) return nullptr;
    return out;
}

}  // namespace BeatFramework
