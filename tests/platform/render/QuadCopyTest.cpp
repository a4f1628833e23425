// The software renderer draws axis-aligned quads as texture copies: the result must match
// the triangle path, flips and tints included.

#include <SDL.h>

#include <array>

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/Texture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using QuadTest = EngineTest;

std::array<int, 4> PixelAt(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Draws a 64 x 1 texture (red left half, blue right half) over output pixels
// [100, 300) x [100, 200). (The triangle path samples up to a texel off at the edges, so the
// texture is wide enough for that not to matter at the points compared.)
// `split` adds a zero-area sliver so the quad goes through the triangle path instead.
SDL_Surface* DrawQuad(bool flipX, Color tint, bool split) {
    auto tex = Texture::Create(64, 1, "test:rb");
    for (int x = 0; x < 64; ++x) tex->SetPixel(x, 0, x < 32 ? 0xFF0000FF : 0x0000FFFF);
    tex->Apply();
    RenderDevice::Clear(Color::Black());
    float u0 = flipX ? 1.f : 0.f, u1 = flipX ? 0.f : 1.f;
    // Output space has a top-left origin; corners lower-left, upper-left, upper-right, lower-right.
    Vertex v[5] = {{{100, 200}, tint, {u0, 1}},
                   {{100, 100}, tint, {u0, 0}},
                   {{300, 100}, tint, {u1, 0}},
                   {{300, 200}, tint, {u1, 1}},
                   {{300, 200}, tint, {u1, 1}}};
    int quad[6] = {0, 1, 2, 0, 2, 3};
    int tris[9] = {0, 1, 2, 0, 2, 3, 3, 4, 3};
    if (split)
        RenderDevice::DrawGeometry(tex.get(), v, 5, tris, 9);
    else
        RenderDevice::DrawGeometry(tex.get(), v, 4, quad, 6);
    return RenderDevice::ReadPixels();
}

}  // namespace

TEST_F(QuadTest, ACopiedQuadMatchesTheTrianglePath) {
    for (bool flip : {false, true}) {
        for (Color tint : {Color::White(), Color{1, 1, 1, 0.5f}, Color{0.5f, 1, 1, 1}}) {
            SCOPED_TRACE(testing::Message()
                         << "flip " << flip << " alpha " << tint.a << " red " << tint.r);
            SDL_Surface* fast = DrawQuad(flip, tint, false);
            SDL_Surface* slow = DrawQuad(flip, tint, true);
            for (auto [x, y] :
                 {std::pair{120, 150}, {280, 150}, {150, 110}, {250, 190}, {50, 150}, {350, 150}}) {
                auto a = PixelAt(fast, x, y), b = PixelAt(slow, x, y);
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 3) << "at " << x << ", " << y;
            }
            auto left = PixelAt(fast, 120, 150);
            EXPECT_EQ(left[0] > left[2], !flip);  // red on the left unless flipped
            SDL_FreeSurface(fast);
            SDL_FreeSurface(slow);
        }
    }
}

TEST_F(QuadTest, CopiedQuadsThatShareAnEdgeOffThePixelGridLeaveNoGap) {
    auto tex = Texture::Create(4, 4, "test:white");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, 0xFFFFFFFF);
    tex->Apply();
    // The pieces of a sliced picture at a scale that puts their edges between pixels.
    for (Texture* t : {tex.get(), static_cast<Texture*>(nullptr)}) {
        SCOPED_TRACE(t ? "textured" : "flat");
        RenderDevice::Clear(Color::Black());
        const float edges[] = {100.f, 130.6f, 161.3f, 200.f};
        for (int i = 0; i < 3; ++i) {
            float x0 = edges[i], x1 = edges[i + 1];
            Vertex v[4] = {{{x0, 120.7f}, Color::White(), {0, 1}},
                           {{x0, 100.2f}, Color::White(), {0, 0}},
                           {{x1, 100.2f}, Color::White(), {1, 0}},
                           {{x1, 120.7f}, Color::White(), {1, 1}}};
            int quad[6] = {0, 1, 2, 0, 2, 3};
            RenderDevice::DrawGeometry(t, v, 4, quad, 6);
        }
        SDL_Surface* out = RenderDevice::ReadPixels();
        for (int x = 100; x < 200; ++x)
            EXPECT_EQ(PixelAt(out, x, 110)[0], 255) << "a gap at x " << x;
        EXPECT_EQ(PixelAt(out, 99, 110)[0], 0);
        EXPECT_EQ(PixelAt(out, 200, 110)[0], 0);
        SDL_FreeSurface(out);
    }
}

TEST_F(QuadTest, AQuarterTurnedQuadKeepsItsTurn) {
    auto tex = Texture::Create(64, 1, "test:rb-turned");
    for (int x = 0; x < 64; ++x) tex->SetPixel(x, 0, x < 32 ? 0xFF0000FF : 0x0000FFFF);
    tex->Apply();
    RenderDevice::Clear(Color::Black());
    // The texture's u runs up the output square [100, 200) x [100, 200): red below, blue above.
    const Color white = Color::White();
    Vertex v[4] = {{{200, 200}, white, {0, 1}},
                   {{100, 200}, white, {0, 0}},
                   {{100, 100}, white, {1, 0}},
                   {{200, 100}, white, {1, 1}}};
    int quad[6] = {0, 1, 2, 0, 2, 3};
    RenderDevice::DrawGeometry(tex.get(), v, 4, quad, 6);
    SDL_Surface* shot = RenderDevice::ReadPixels();
    for (int x : {120, 150, 180}) {
        auto below = PixelAt(shot, x, 185), above = PixelAt(shot, x, 115);
        EXPECT_GT(below[0], below[2]) << "x " << x;
        EXPECT_GT(above[2], above[0]) << "x " << x;
    }
    SDL_FreeSurface(shot);
}
