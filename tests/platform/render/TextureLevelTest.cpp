// On an output of at most half the content size a picture read from a file gets a half-size
// device copy. Drawn through it, a sprite of a sheet must show the same picture at the same
// place and size as through a full copy: the same rectangle, no colour of its neighbours
// (sheets keep two pixels between sprites), whether the software renderer copies the quad or
// rasterises its triangles, sliced or not. Pixels of the texture's own are never reduced.

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

using TextureLevelTest = EngineTest;

// A sheet of 64 x 47 pixels (an odd height: its half copy is 24 rows, the last one of a single
// picture row), sprites two pixels apart as the packer leaves them. Red and green start on odd
// columns, so texels of the half copy straddle their edges; blue lies on even rows and columns
// at the foot of the sheet, where a texture coordinate mapped without the odd side's factor
// lands half a texel off.
struct Part {
    const char* name;
    Rect rect;  // picture pixels, top-left origin
    uint32_t rgba;
};
constexpr Part kRed{"red", {3, 2, 20, 16}, 0xFF0000FFu};
constexpr Part kGreen{"green", {25, 2, 20, 16}, 0x00FF00FFu};
constexpr Part kBlue{"blue", {26, 20, 20, 24}, 0x0000FFFFu};
constexpr int kSheetW = 64, kSheetH = 47;

std::vector<uint8_t> SheetPng() {
    auto sheet = Texture::Create(kSheetW, kSheetH, "test:sheet");
    for (const Part& p : {kRed, kGreen, kBlue})
        for (int y = 0; y < static_cast<int>(p.rect.height); ++y)
            for (int x = 0; x < static_cast<int>(p.rect.width); ++x)
                sheet->SetPixel(static_cast<int>(p.rect.x) + x, static_cast<int>(p.rect.y) + y,
                                p.rgba);
    return sheet->EncodeToPNG();
}

std::shared_ptr<Texture> OpenSheet(const testsupport::TempFolder& dir) {
    const auto bytes = SheetPng();
    std::ofstream(dir.path() / "sheet.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return Texture::OpenPng(dir.path() / "sheet.png", "sheet");
}

void UseOutput(int width, int height) {
    Screen::SetSize(width, height);
    ASSERT_TRUE(RenderDevice::InitHeadless(width, height));
}

std::pair<int, int> DeviceSize(Texture& tex) {
    int w = 0, h = 0;
    SDL_QueryTexture(tex.DeviceTexture(), nullptr, nullptr, &w, &h);
    return {w, h};
}

// Copy: an upright quad (the software renderer copies a rectangle of texels); Turned: the
// same quad a quarter turn round (its triangles are rasterised); Sliced: a 9-slice squeezed
// to four fifths of its width (a stretched middle would be a draw larger than half).
enum class Path { Copy, Turned, Sliced };
const char* const kPathNames[] = {"copy", "turned", "sliced"};

// Draws `part` of `sheet` on black at (100, 100), `scale` output pixels per picture pixel, and
// returns the output.
SDL_Surface* Draw(const std::shared_ptr<Texture>& sheet, const Part& part, Path path, float scale) {
    RenderDevice::Clear(Color::Black());
    const float u0 = part.rect.x / kSheetW, u1 = part.rect.xMax() / kSheetW;
    const float v0 = part.rect.y / kSheetH, v1 = part.rect.yMax() / kSheetH;
    const Color white = Color::White();
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    const float x = 100, y = 100, w = part.rect.width * scale, h = part.rect.height * scale;
    if (path == Path::Copy) {
        // Corners lower-left, upper-left, upper-right, lower-right (output y grows down).
        const Vertex v[4] = {{{x, y + h}, white, {u0, v1}},
                             {{x, y}, white, {u0, v0}},
                             {{x + w, y}, white, {u1, v0}},
                             {{x + w, y + h}, white, {u1, v1}}};
        RenderDevice::DrawGeometry(sheet.get(), v, 4, quad, 6);
    }
    if (path == Path::Turned) {
        // Turned a quarter clockwise: the picture's width runs down the output.
        const Vertex v[4] = {{{x, y}, white, {u0, v1}},
                             {{x + h, y}, white, {u0, v0}},
                             {{x + h, y + w}, white, {u1, v0}},
                             {{x, y + w}, white, {u1, v1}}};
        RenderDevice::DrawGeometry(sheet.get(), v, 4, quad, 6);
    }
    if (path == Path::Sliced) {
        Sprite sprite;
        sprite.texture = sheet;
        sprite.pixelRect = part.rect;
        sprite.border[0] = sprite.border[1] = sprite.border[2] = sprite.border[3] = 6;
        DrawList list;
        // The pass space is the output's here, so the slices land upside down, which a part of
        // one colour does not show.
        list.AddSlicedSprite(sprite, Affine2D{}, {x, y, w * 0.8f, h}, scale, white, nullptr);
        list.Flush(Affine2D{});
    }
    return RenderDevice::ReadPixels();
}

struct Shown {
    std::optional<SDL_Rect> rect;  // the pixels where the part's own colour is over half lit
    int foreign = 0;               // pixels lit in a channel the part has none of
};

Shown Look(SDL_Surface* s, uint32_t rgba) {
    Shown out;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            bool own = false;
            for (int c = 0; c < 3; ++c) {
                const bool mine = ((rgba >> (24 - 8 * c)) & 0xFF) != 0;
                if (mine && p[c] > 128) own = true;
                if (!mine && p[c] > 8) out.foreign++;
            }
            if (!own) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (x1 >= 0) out.rect = SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

TEST_F(TextureLevelTest, ASmallOutputKeepsHalfSizeCopiesOfFilePicturesOnly) {
    testsupport::TempFolder dir;
    auto sheet = OpenSheet(dir);
    ASSERT_TRUE(sheet);
    auto own = Texture::Decode(SheetPng(), "own pixels");
    ASSERT_TRUE(own);

    // The content size: full copies.
    EXPECT_EQ(RenderDevice::textureDivisor(), 1);
    EXPECT_EQ(DeviceSize(*sheet), std::make_pair(kSheetW, kSheetH));

    // 450 x 1050: the file's picture is made again at half size (its odd side rounded up),
    // pixels of the texture's own keep theirs; the picture's own size stays.
    UseOutput(450, 1050);
    EXPECT_EQ(RenderDevice::textureDivisor(), 2);
    EXPECT_EQ(DeviceSize(*sheet), std::make_pair(kSheetW / 2, (kSheetH + 1) / 2));
    EXPECT_EQ(sheet->width(), kSheetW);
    EXPECT_EQ(DeviceSize(*own), std::make_pair(kSheetW, kSheetH));

    // Red's last column shares a texel with the gap beside it: drawn one output pixel per
    // texel over black, that texel shows red at half strength. Transparent pixels lend it no
    // colour (a plain mean would darken it to a quarter).
    SDL_Surface* drawn = Draw(sheet, kRed, Path::Copy, 0.5f);
    const uint8_t* edge = static_cast<const uint8_t*>(drawn->pixels) + 104 * drawn->pitch + 109 * 4;
    EXPECT_NEAR(edge[0], 128, 8);  // (the software blend rounds down a little)
    EXPECT_EQ(edge[1], 0);
    SDL_FreeSurface(drawn);

    // Over half the content size in one direction: full again, on the next draw.
    UseOutput(600, 1050);
    EXPECT_EQ(DeviceSize(*sheet), std::make_pair(kSheetW, kSheetH));
}

TEST_F(TextureLevelTest, AHalfSizeCopyDrawsTheSameSpriteAtTheSamePlace) {
    UseOutput(450, 1050);
    testsupport::TempFolder dir;
    auto sheet = OpenSheet(dir);
    auto full = Texture::Decode(SheetPng(), "full copy");  // its own pixels: never reduced
    ASSERT_TRUE(sheet && full);

    // At the scale a small window draws content pictures (0.42 of their pixels), and at the
    // half copy's limit of one output pixel per texel.
    for (float scale : {0.42f, 0.5f})
        for (Path path : {Path::Copy, Path::Turned, Path::Sliced})
            for (const Part& part : {kRed, kGreen, kBlue}) {
                SCOPED_TRACE(testing::Message()
                             << part.name << " drawn by " << kPathNames[static_cast<int>(path)]
                             << " at " << scale);
                const Shown half = Look(Draw(sheet, part, path, scale), part.rgba);
                ASSERT_EQ(DeviceSize(*sheet), std::make_pair(kSheetW / 2, (kSheetH + 1) / 2));
                const Shown ref = Look(Draw(full, part, path, scale), part.rgba);
                ASSERT_TRUE(ref.rect && half.rect);
                EXPECT_EQ(ref.foreign, 0);
                // Not a pixel of a neighbour's colour, and the same rectangle: to the pixel where
                // the sprite's edges are texel edges of the half copy (blue); where a texel holds
                // an edge column and the gap beside it (red, green), that column shows at half
                // strength, which may cost the rectangle its last pixel on that side.
                EXPECT_EQ(half.foreign, 0);
                const int soft = part.rgba == kBlue.rgba ? 0 : 1;
                EXPECT_NEAR(half.rect->x, ref.rect->x, soft);
                EXPECT_NEAR(half.rect->y, ref.rect->y, soft);
                EXPECT_NEAR(half.rect->x + half.rect->w, ref.rect->x + ref.rect->w, soft);
                EXPECT_NEAR(half.rect->y + half.rect->h, ref.rect->y + ref.rect->h, soft);
            }

    // Drawn larger than that, the picture gets its full copy back, until it is released.
    Look(Draw(sheet, kBlue, Path::Copy, 2.f), kBlue.rgba);
    EXPECT_EQ(DeviceSize(*sheet), std::make_pair(kSheetW, kSheetH));
    sheet->ReleasePixels();
    Look(Draw(sheet, kBlue, Path::Copy, 0.42f), kBlue.rgba);
    EXPECT_EQ(DeviceSize(*sheet), std::make_pair(kSheetW / 2, (kSheetH + 1) / 2));
}
