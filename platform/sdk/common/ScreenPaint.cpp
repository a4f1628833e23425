/*
 * Paints rectangles, sheet shapes and text by turning rectangles whose y runs up into quads whose
 * y runs down, and adds them to the caller's list, which the caller flushes. Sprites, rasterised
 * texts and the font are looked up on first use and kept in one shared state, so a picture
 * repeated each frame normally needs no new loading or layout. ResetScreenPaint empties that
 * state, and later calls fill it again.
 */
#include "platform/sdk/common/ScreenPaint.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextGenerator.h"
#include "platform/engine/ui/TextRaster.h"

namespace sdk {
namespace {

// The sheet of the shapes (see the content guide: the ad shapes of UI/Sprites/Common).
constexpr const char* kSheet = "UI/Sprites/Common";
// Texts kept at most; the cache starts again when it is full.
constexpr size_t kMaxTexts = 160;

struct PaintState {
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
    std::map<std::string, engine::TextRaster, std::less<>> texts;
    std::shared_ptr<engine::Font> font;
    bool fontLooked = false;
};

PaintState& S() {
    static PaintState s;
    return s;
}

// Looks for the font once and remembers a failed look too, so a missing font does not cost a load
// attempt on every label.
engine::Font* FontOf() {
    PaintState& s = S();
    if (!s.fontLooked) {
        s.fontLooked = true;
        s.font = engine::Resources::Load<engine::Font>(engine::Text::kDefaultFont);
    }
    return s.font.get();
}

float ScreenH() {
    return static_cast<float>(engine::Screen::height());
}

// Screen pixels (lower-left origin, y up) to the pass's output pixels (top-left, y down).
engine::Affine2D ToOutput() {
    // The result is height - y with x unchanged: on a screen 1920 pixels high, y = 100 becomes
    // 1820.
    engine::Affine2D m;
    m.d = -1.f;
    m.ty = ScreenH();
    return m;
}

// Both arrays run lower left, upper left, upper right, lower right and must stay in step; v is 1
// along the lower edge and 0 along the upper one.
void Quad(engine::DrawList& list, engine::Texture* texture, engine::Rect r, engine::Color color) {
    const float h = ScreenH();
    const engine::Vec3 corners[4] = {{r.x, h - r.y, 0.f},
                                     {r.x, h - r.yMax(), 0.f},
                                     {r.xMax(), h - r.yMax(), 0.f},
                                     {r.xMax(), h - r.y, 0.f}};
    const engine::Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    list.AddQuad(texture, corners, uv, color);
}

}  // namespace

void AddScreenRect(engine::DrawList& list, engine::Rect r, engine::Color color) {
    Quad(list, nullptr, r, color);
}

const engine::Sprite* ScreenSheetSprite(const std::string& name) {
    PaintState& s = S();
    auto it = s.sprites.find(name);
    // A null result is stored like a found sprite, so a missing name is looked up once and not on
    // every frame.
    if (it == s.sprites.end())
        it = s.sprites.emplace(name, engine::Sprite::LoadSub(kSheet, name)).first;
    return it->second.get();
}

void AddScreenShape(engine::DrawList& list, const std::string& sprite, engine::Rect r,
                    engine::Color tint, float borderScale) {
    if (r.width <= 0 || r.height <= 0) return;
    const engine::Sprite* s = ScreenSheetSprite(sprite);
    if (!s || !s->texture) {
        AddScreenRect(list, r, tint);
        return;
    }
    // A bordered sprite takes `r` unflipped because the matrix does the flip; a plain one gets
    // corners already flipped.
    if (s->hasBorder()) {
        list.AddSlicedSprite(*s, ToOutput(), r, borderScale, tint, nullptr);
        return;
    }
    const float h = ScreenH();
    const engine::Vec3 corners[4] = {{r.x, h - r.y, 0.f},
                                     {r.x, h - r.yMax(), 0.f},
                                     {r.xMax(), h - r.yMax(), 0.f},
                                     {r.xMax(), h - r.y, 0.f}};
    list.AddSprite(*s, corners, tint, nullptr);
}

void AddScreenLabel(engine::DrawList& list, std::string_view text, engine::Rect r, float pixelSize,
                    engine::Color color, engine::TextAnchor alignment) {
    engine::Font* font = FontOf();
    if (!font || text.empty() || r.width < 1 || r.height < 1) return;
    const int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const int boxW = static_cast<int>(std::lround(r.width));
    const int boxH = static_cast<int>(std::lround(r.height));
    // Size, box and alignment change the raster, so they belong to the key; the colour does not,
    // as it only tints the finished texture. The text comes last, so a '|' inside it cannot be
    // mistaken for a separator.
    const std::string key =
        fmt::format("{0}|{1}|{2}|{3}|{4}", px, boxW, boxH, static_cast<int>(alignment), text);
    PaintState& s = S();
    auto it = s.texts.find(key);
    if (it == s.texts.end()) {
        if (s.texts.size() >= kMaxTexts) s.texts.clear();
        engine::TextGenSettings settings;
        settings.pixelSize = px;
        settings.wrapWidth = static_cast<float>(boxW);
        settings.boxWidth = static_cast<float>(boxW);
        settings.boxHeight = static_cast<float>(boxH);
        settings.truncate = true;
        settings.alignment = alignment;
        const engine::TextGenResult laid = engine::TextGenerator::Generate(*font, text, settings);
        it = s.texts.emplace(key, engine::RasteriseText(*font, px, laid, "service-text")).first;
    }
    const engine::TextRaster& raster = it->second;
    if (!raster.texture) return;
    // Whole pixels keep the glyphs sharp.
    const float left = std::round(r.x) + raster.pixels.x;
    // The raster's offset counts down from the box's top: with yMax = 500.4, an offset of 10 and a
    // height of 40, `top` is 490 and the quad covers 450 to 490.
    const float top = std::round(r.yMax()) - raster.pixels.y;
    Quad(list, raster.texture.get(),
         {left, top - raster.pixels.height, raster.pixels.width, raster.pixels.height}, color);
}

// Rounds the size as AddScreenLabel does, so the width measured is that of the glyphs it draws.
float ScreenTextWidth(std::string_view text, float pixelSize) {
    engine::Font* font = FontOf();
    if (!font) return 0.f;
    return static_cast<float>(
        font->TextWidth(std::max(1, static_cast<int>(std::lround(pixelSize))), text));
}

void ResetScreenPaint() {
    S() = PaintState{};
}

}  // namespace sdk
