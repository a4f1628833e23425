// What the software renderer is given: copies cut to the visible pixels with their source
// cut to match, and triangles cut to the view and split below the rasterizer's overflow
// limit, with every attribute still linear. Then the device itself: a large textured triangle
// on a tall texture (which made SDL read outside the texture) and a quad far larger than the
// screen, drawn right.

#include <SDL.h>

#include <array>
#include <cmath>

#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/SoftwareRaster.h"
#include "platform/engine/render/Texture.h"
#include "support/EngineFixture.h"

using namespace engine;
using softraster::Copy;
using softraster::PixelRect;

namespace {

// The source pixel a destination pixel centre shows, under the mapping of `c`.
double SourceAt(const Copy& c, bool flip, double x, bool horizontal) {
    const double from = horizontal ? c.dst.x : c.dst.y, size = horizontal ? c.dst.w : c.dst.h;
    const double sFrom = horizontal ? c.src.x : c.src.y, sSize = horizontal ? c.src.w : c.src.h;
    const double t = (x - from) / size;
    return flip ? sFrom + (1 - t) * sSize : sFrom + t * sSize;
}

// A copy of a table of cases, mirrored or not on each axis.
struct Case {
    const char* name;
    Copy copy;
    bool flipX, flipY;
};

TEST(SoftwareRaster, ACopyIsCutToTheViewAndShowsTheSameSourcePixelsThere) {
    const PixelRect view{0, 0, 1000, 2000};
    const Case cases[] = {
        {"hangs off the left, same scale", {{-300, 100, 800, 200}, {0, 0, 800, 200}}, false, false},
        {"over every side, shrunk",
         {{-5000, -7000, 12000, 16000}, {0, 0, 1080, 2520}},
         false,
         false},
        {"over every side, blown up",
         {{-40000, -80000, 81000, 162000}, {0, 0, 64, 48}},
         false,
         false},
        {"mirrored both ways", {{-250, 1500, 700, 900}, {10, 20, 300, 90}}, true, true},
        {"mirrored, a sub-rectangle of a sheet",
         {{900, -33, 333, 777}, {512, 128, 61, 70}},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cut = softraster::ClipCopy(c.copy, c.flipX, c.flipY, view);
        ASSERT_TRUE(cut);
        // Within the source, at most a scaled source pixel over the view on a cut side.
        EXPECT_GE(cut->src.x, c.copy.src.x);
        EXPECT_LE(cut->src.x + cut->src.w, c.copy.src.x + c.copy.src.w);
        const double pxW = static_cast<double>(c.copy.dst.w) / c.copy.src.w;
        const double pxH = static_cast<double>(c.copy.dst.h) / c.copy.src.h;
        EXPECT_GE(cut->dst.x, view.x - pxW - 1);
        EXPECT_LE(cut->dst.x + cut->dst.w, view.x + view.w + pxW + 1);
        EXPECT_GE(cut->dst.y, view.y - pxH - 1);
        EXPECT_LE(cut->dst.y + cut->dst.h, view.y + view.h + pxH + 1);
        // Every visible pixel shows the source pixel it showed before, give or take the
        // rounding of the cut edge to whole pixels.
        const int x0 = std::max(view.x, c.copy.dst.x),
                  x1 = std::min(view.x + view.w, c.copy.dst.x + c.copy.dst.w);
        const int y0 = std::max(view.y, c.copy.dst.y),
                  y1 = std::min(view.y + view.h, c.copy.dst.y + c.copy.dst.h);
        for (int i = 0; i <= 8; ++i) {
            const double x = x0 + 0.5 + (x1 - x0 - 1) * i / 8.0,
                         y = y0 + 0.5 + (y1 - y0 - 1) * i / 8.0;
            EXPECT_NEAR(SourceAt(*cut, c.flipX, x, true), SourceAt(c.copy, c.flipX, x, true), 1.0)
                << x;
            EXPECT_NEAR(SourceAt(*cut, c.flipY, y, false), SourceAt(c.copy, c.flipY, y, false), 1.0)
                << y;
        }
    }
    // Inside the view it is left alone; wholly outside, or empty, there is nothing to draw.
    const Copy inside{{10, 20, 300, 400}, {0, 0, 30, 40}};
    auto same = softraster::ClipCopy(inside, false, false, view);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->dst, inside.dst);
    EXPECT_EQ(same->src, inside.src);
    EXPECT_FALSE(softraster::ClipCopy({{1000, 0, 50, 50}, {0, 0, 5, 5}}, false, false, view));
    EXPECT_FALSE(softraster::ClipCopy({{-60, -60, 60, 50}, {0, 0, 5, 5}}, false, false, view));
    EXPECT_FALSE(softraster::ClipCopy({{10, 10, 0, 50}, {0, 0, 5, 5}}, false, false, view));
}

TEST(SoftwareRaster, AGreatlyMagnifiedCopyIsDrawnInBlocksThatTileTheViewOnce) {
    const PixelRect view{0, 0, 300, 500};
    const Case cases[] = {
        {"a 16 x 16 tile 630 times",
         {{-4374, -5166, 10080, 10080}, {974, 650, 16, 16}},
         false,
         false},
        {"a 64 x 48 picture 40 times, mirrored",
         {{-1000, -700, 2560, 1920}, {0, 0, 64, 48}},
         true,
         false},
        {"a picture 3 times: one cut copy",
         {{-100, -100, 600, 900}, {0, 0, 200, 300}},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto copies = softraster::CopiesFor(c.copy, c.flipX, c.flipY, view);
        ASSERT_FALSE(copies.empty());
        std::vector<int> covered(static_cast<size_t>(view.w * view.h), 0);
        for (const Copy& k : copies) {
            const bool within = k.dst.x >= view.x && k.dst.y >= view.y &&
                                k.dst.x + k.dst.w <= view.x + view.w &&
                                k.dst.y + k.dst.h <= view.y + view.h;
            // What reaches past the view is scaled through a temporary of its size: never
            // more than a tenth over the view's own pixels.
            if (!within) {
                EXPECT_LE(int64_t{k.dst.w} * k.dst.h * 10, int64_t{view.w} * view.h * 11);
            }
            for (int y = std::max(0, k.dst.y); y < std::min(view.h, k.dst.y + k.dst.h); ++y)
                for (int x = std::max(0, k.dst.x); x < std::min(view.w, k.dst.x + k.dst.w); ++x) {
                    ++covered[static_cast<size_t>(y * view.w + x)];
                    // The source pixel shown is the one the whole copy shows there.
                    const double sx = SourceAt(k, c.flipX, x + 0.5, true),
                                 sy = SourceAt(k, c.flipY, y + 0.5, false);
                    if ((x + y) % 37 == 0) {
                        EXPECT_NEAR(sx, SourceAt(c.copy, c.flipX, x + 0.5, true), 1.0)
                            << x << "," << y;
                        EXPECT_NEAR(sy, SourceAt(c.copy, c.flipY, y + 0.5, false), 1.0)
                            << x << "," << y;
                    }
                }
        }
        for (int n : covered) ASSERT_EQ(n, 1) << "a view pixel drawn " << n << " times";
    }
}

// Twice the signed area of a triangle.
double Cross(Vec2 a, Vec2 b, Vec2 c) {
    return static_cast<double>(b.x - a.x) * (c.y - a.y) -
           static_cast<double>(b.y - a.y) * (c.x - a.x);
}

// The value of a linear attribute at `p`, from its values at the corners of a triangle.
double Linear(const Vertex t[3], Vec2 p, double va, double vb, double vc) {
    const double area = Cross(t[0].position, t[1].position, t[2].position);
    const double wa = Cross(p, t[1].position, t[2].position) / area;
    const double wb = Cross(t[0].position, p, t[2].position) / area;
    return wa * va + wb * vb + (1 - wa - wb) * vc;
}

TEST(SoftwareRaster, TrianglesAreCutToTheViewAndSplitBelowTheLimitStayingLinear) {
    const PixelRect view{0, 0, 1080, 2520};
    // A turned triangle reaching far past the screen, mapping the whole of a tall texture.
    const Vertex tri[3] = {{{-900, 3000}, {1, 0, 0, 1}, {0, 1}},
                           {{500, -1200}, {0, 1, 0, 0.5f}, {0.2f, 0}},
                           {{2400, 2000}, {0, 0, 1, 1}, {1, 0.7f}}};
    const int idx[3] = {0, 1, 2};
    ASSERT_FALSE(softraster::TrianglesFit(tri, idx, 3, view, 256, 2520));
    std::vector<Vertex> out;
    softraster::FitTriangles(tri, idx, 3, view, 256, 2520, out);
    ASSERT_GT(out.size(), 3u);
    ASSERT_EQ(out.size() % 3, 0u);
    double area = 0;
    for (size_t i = 0; i < out.size(); i += 3) {
        const int local[3] = {0, 1, 2};
        EXPECT_TRUE(softraster::TrianglesFit(&out[i], local, 3, view, 256, 2520))
            << "piece " << i / 3;
        area += std::fabs(Cross(out[i].position, out[i + 1].position, out[i + 2].position)) / 2;
        // Each attribute at the piece's corners is the original's linear value there.
        for (const Vertex& v : {out[i], out[i + 1], out[i + 2]}) {
            EXPECT_NEAR(v.uv.x, Linear(tri, v.position, tri[0].uv.x, tri[1].uv.x, tri[2].uv.x),
                        1e-3);
            EXPECT_NEAR(v.uv.y, Linear(tri, v.position, tri[0].uv.y, tri[1].uv.y, tri[2].uv.y),
                        1e-3);
            EXPECT_NEAR(v.color.a, Linear(tri, v.position, 1, 0.5, 1), 1e-3);
            EXPECT_NEAR(v.color.g, Linear(tri, v.position, 0, 1, 0), 1e-3);
        }
    }
    // The pieces cover exactly the triangle's part of the screen; measured by sampling.
    int inside = 0;
    for (int y = 5; y < 2520; y += 10)
        for (int x = 5; x < 1080; x += 10) {
            const Vec2 p{static_cast<float>(x), static_cast<float>(y)};
            const double a = Cross(tri[0].position, tri[1].position, p),
                         b = Cross(tri[1].position, tri[2].position, p),
                         c = Cross(tri[2].position, tri[0].position, p);
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) ++inside;
        }
    EXPECT_NEAR(area, inside * 100.0, 0.01 * area);
    // What fits goes through as it is.
    const Vertex small[3] = {{{10, 10}, Color::White(), {0, 0}},
                             {{60, 12}, Color::White(), {1, 0}},
                             {{15, 70}, Color::White(), {0, 1}}};
    EXPECT_TRUE(softraster::TrianglesFit(small, idx, 3, view, 256, 256));
}

using SoftwareDeviceTest = EngineTest;

std::array<int, 4> PixelAt(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A tall texture: red in its upper half, blue in its lower half.
std::shared_ptr<Texture> TallTexture(int w, int h) {
    auto tex = Texture::Create(w, h, "test:tall");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->SetPixel(x, y, y < h / 2 ? 0xFF0000FFu : 0x0000FFFFu);
    tex->Apply();
    return tex;
}

TEST_F(SoftwareDeviceTest, ALargeTurnedQuadOfATallTextureDrawsItsPicture) {
    // A 2520 pixel tall picture turned a little over most of the screen: SDL's rasterizer alone
    // steps its texture coordinates past their range here, drawing blue in the red half and
    // red in the blue (and reading outside the texture, which crashed a window).
    auto tex = TallTexture(8, 2520);
    RenderDevice::Clear(Color::Black());
    const Color white = Color::White();
    const Vertex v[4] = {{{140, 2400}, white, {0, 1}},
                         {{40, 200}, white, {0, 0}},
                         {{1000, 120}, white, {1, 0}},
                         {{1060, 2300}, white, {1, 1}}};
    int quad[6] = {0, 1, 2, 0, 2, 3};
    RenderDevice::DrawGeometry(tex.get(), v, 4, quad, 6);
    SDL_Surface* shot = RenderDevice::ReadPixels();
    ASSERT_NE(shot, nullptr);
    // Points across both triangles, away from their edges and from the middle of the picture,
    // show the half their texture coordinate names.
    int wrong = 0, checked = 0;
    for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}})
        for (int i = 1; i < 20; ++i)
            for (int j = 1; i + j < 20; ++j) {
                const float a = i / 20.f, b = j / 20.f, c = 1 - a - b;
                const Vertex &p0 = v[tri[0]], &p1 = v[tri[1]], &p2 = v[tri[2]];
                const float texV = a * p0.uv.y + b * p1.uv.y + c * p2.uv.y;
                if (std::fabs(texV - 0.5f) < 0.03f) continue;
                const int x =
                    static_cast<int>(a * p0.position.x + b * p1.position.x + c * p2.position.x);
                const int y =
                    static_cast<int>(a * p0.position.y + b * p1.position.y + c * p2.position.y);
                const auto px = PixelAt(shot, x, y);
                const bool red = px[0] == 255 && px[2] == 0, blue = px[2] == 255 && px[0] == 0;
                ++checked;
                if (texV < 0.5f ? !red : !blue) ++wrong;
            }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(wrong, 0);
    const auto outside = PixelAt(shot, 10, 10);
    EXPECT_EQ(outside[0] + outside[2], 0);
    SDL_FreeSurface(shot);
}

TEST_F(SoftwareDeviceTest, AQuadFarLargerThanTheScreenDrawsItsVisiblePart) {
    // A tinted 8 x 8 picture blown up 3000 times, its middle row near the screen's middle.
    auto tex = TallTexture(8, 8);
    RenderDevice::Clear(Color::Black());
    const Color tint{1, 1, 1, 0.5f};
    const float half = 4 * 3000.f, cy = 1300.f;
    Vertex v[4] = {{{540 - half, cy + half}, tint, {0, 1}},
                   {{540 - half, cy - half}, tint, {0, 0}},
                   {{540 + half, cy - half}, tint, {1, 0}},
                   {{540 + half, cy + half}, tint, {1, 1}}};
    int quad[6] = {0, 1, 2, 0, 2, 3};
    RenderDevice::DrawGeometry(tex.get(), v, 4, quad, 6);
    SDL_Surface* shot = RenderDevice::ReadPixels();
    ASSERT_NE(shot, nullptr);
    // Red at half strength above the middle row, blue below, everywhere on the screen.
    for (int x : {0, 540, 1079}) {
        auto above = PixelAt(shot, x, 1200), below = PixelAt(shot, x, 1400);
        EXPECT_NEAR(above[0], 128, 2) << x;
        EXPECT_EQ(above[2], 0) << x;
        EXPECT_NEAR(below[2], 128, 2) << x;
        EXPECT_EQ(below[0], 0) << x;
    }
    SDL_FreeSurface(shot);
}

}  // namespace
