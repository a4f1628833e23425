/*
 * Keeps one shared SDL renderer, bound either to a window or to an in-memory surface, and turns
 * the engine's vertices into SDL draws. An init must succeed before drawing has an effect, since
 * the draw calls return at once while the renderer is null. Triangles go through DrawGeometry,
 * which in headless mode first tries a rectangle copy for a quad and otherwise sends triangles.
 * ReadPixels copies the output and SavePng writes that copy to disk. Replacing or closing the
 * renderer raises a generation number, by which textures can tell that they must upload again.
 */
#include "platform/engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/Texture.h"

namespace engine {
namespace {

struct DeviceState {
    SDL_Renderer* renderer = nullptr;
    // Owned here, unlike the window; a non-null value is also how the other methods recognise
    // headless mode.
    SDL_Surface* target = nullptr;  // headless only
    SDL_Window* window = nullptr;
    int width = 0;
    int height = 0;
    // Raised by Shutdown and again by a successful init, so the first init takes it from 0 to 2.
    uint64_t generation = 0;
    // Converted vertices of the current draw, kept between calls so that its memory is reused.
    std::vector<SDL_Vertex> scratch;
};

DeviceState& D() {
    static DeviceState d;
    return d;
}

SDL_Color ToSdl(Color c) {
    // The cast truncates, so adding 0.5 rounds to the nearest step: 0.5 gives 128 and 1 gives 255.
    auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The software renderer rasterises triangles slowly; an axis-aligned quad of one colour
// (sprites that are not turned, UI images, slices of a 9-slice, text) is drawn far faster as
// a copy of a texture rectangle. True when it was drawn so.
bool DrawQuadAsCopy(SDL_Renderer* r, Texture* texture, SDL_Texture* tex, const Vertex* v,
                    const int* idx) {
    // Another index order could describe other triangles over the same corners, so it is left to
    // the general path.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        if (idx[i] != kQuad[i]) return false;
    // Corners in the order lower-left, upper-left, upper-right, lower-right (any flip).
    if (v[0].position.x != v[1].position.x || v[2].position.x != v[3].position.x ||
        v[0].position.y != v[3].position.y || v[1].position.y != v[2].position.y)
        return false;
    // The texture coordinates must line up with the edges too; a texture turned by 90 degrees
    // fails here, because a copy can mirror but not turn it.
    if (v[0].uv.x != v[1].uv.x || v[2].uv.x != v[3].uv.x || v[0].uv.y != v[3].uv.y ||
        v[1].uv.y != v[2].uv.y)
        return false;
    // A copy has one tint for the whole rectangle, so a colour gradient needs triangles.
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    SDL_Color c = ToSdl(v[0].color);
    float x0 = std::min(v[0].position.x, v[2].position.x),
          x1 = std::max(v[0].position.x, v[2].position.x);
    float y0 = std::min(v[0].position.y, v[1].position.y),
          y1 = std::max(v[0].position.y, v[1].position.y);
    // True here means handled, so the caller does not go on to draw the sliver as triangles.
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return true;  // nothing to draw
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (!tex) {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);
        return true;
    }
    // Texture coordinates of the left and top edges of the destination.
    float uLeft = v[0].position.x <= v[2].position.x ? v[0].uv.x : v[2].uv.x;
    float uRight = v[0].position.x <= v[2].position.x ? v[2].uv.x : v[0].uv.x;
    float vTop = v[0].position.y <= v[1].position.y ? v[0].uv.y : v[1].uv.y;
    float vBottom = v[0].position.y <= v[1].position.y ? v[1].uv.y : v[0].uv.y;
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    SDL_Rect src{static_cast<int>(std::lround(std::min(uLeft, uRight) * tw)),
                 static_cast<int>(std::lround(std::min(vTop, vBottom) * th)), 0, 0};
    // Both edges are rounded before subtracting, so neighbouring slices that share a coordinate
    // meet at the same texel. On a texture 64 wide, u from 0.25 to 0.5 gives x 16 and width 32 -
    // 16 = 16.
    src.w = static_cast<int>(std::lround(std::max(uLeft, uRight) * tw)) - src.x;
    src.h = static_cast<int>(std::lround(std::max(vTop, vBottom) * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // The plain copy is the fast one; the flipping copy goes through temporary surfaces.
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, tex, &src, &dst);
    else
        SDL_RenderCopyExF(r, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Modulation stays on the texture after the copy, so it is put back to neutral or the next
    // copy would inherit this tint.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

}  // namespace

bool RenderDevice::InitWindow(SDL_Window* window) {
    // Drops any earlier renderer first, so an init can be repeated to switch windows or modes.
    Shutdown();
    DeviceState& d = D();
    d.window = window;
    d.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the software one is tried, and just a second failure is
    // reported.
    if (!d.renderer) d.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!d.renderer) {
        Log::Error("no renderer for the window: {}", SDL_GetError());
        return false;
    }
    SDL_GetRendererOutputSize(d.renderer, &d.width, &d.height);
    // SDL's default draw mode overwrites; blending is needed for untextured shapes with partial
    // alpha.
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    d.generation++;
    return true;
}

bool RenderDevice::InitHeadless(int width, int height) {
    Shutdown();
    DeviceState& d = D();
    d.target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d.target) {
        Log::Error("no surface of {} x {}: {}", width, height, SDL_GetError());
        return false;
    }
    // The renderer draws into the surface without owning it, so the surface has to outlive it.
    d.renderer = SDL_CreateSoftwareRenderer(d.target);
    if (!d.renderer) {
        Log::Error("no software renderer: {}", SDL_GetError());
        SDL_FreeSurface(d.target);
        d.target = nullptr;
        return false;
    }
    d.width = width;
    d.height = height;
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    d.generation++;
    return true;
}

void RenderDevice::Shutdown() {
    DeviceState& d = D();
    // The renderer goes before the surface it draws into. SDL frees a renderer's textures along
    // with it, which is why the generation rises below.
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.target) SDL_FreeSurface(d.target);
    d.renderer = nullptr;
    d.target = nullptr;
    d.window = nullptr;
    d.generation++;
}

bool RenderDevice::ready() { return D().renderer != nullptr; }
SDL_Renderer* RenderDevice::sdl() { return D().renderer; }
int RenderDevice::width() {
    // A window can be resized at any time, so its size is asked for again on each call; headless
    // keeps the size given to InitHeadless.
    if (D().window && D().renderer) SDL_GetRendererOutputSize(D().renderer, &D().width, &D().height);
    return D().width;
}
int RenderDevice::height() {
    if (D().window && D().renderer) SDL_GetRendererOutputSize(D().renderer, &D().width, &D().height);
    return D().height;
}
uint64_t RenderDevice::generation() { return D().generation; }

void RenderDevice::Clear(Color c) {
    if (!D().renderer) return;
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(D().renderer, s.r, s.g, s.b, s.a);
    SDL_RenderClear(D().renderer);
}

void RenderDevice::DrawGeometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend) {
    DeviceState& d = D();
    if (!d.renderer || vertexCount <= 0) return;
    d.scratch.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        d.scratch[static_cast<size_t>(i)] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_Texture* tex = texture ? texture->DeviceTexture() : nullptr;
    // The blend mode is a state of the texture, so it is set on every draw instead of relying on
    // the last one.
    if (tex) SDL_SetTextureBlendMode(tex, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // The copy is tried for headless quads only. A texture without a device handle is kept out,
    // since the copy routine would take the null handle for a flat colour fill.
    if (d.target && vertexCount == 4 && indexCount == 6 && (tex || !texture) &&
        DrawQuadAsCopy(d.renderer, texture, tex, vertices, indices))
        return;
    if (d.target && vertexCount == 4 && indexCount == 6) {
        // SDL's software renderer copies a quad that covers an axis-aligned rectangle as a
        // plain rectangle, dropping the turn of its texture (a sprite turned by 90 degrees would
        // show unturned): its two triangles go one by one.
        SDL_RenderGeometry(d.renderer, tex, d.scratch.data(), vertexCount, indices, 3);
        // Moving the index pointer by 3 selects the second triangle; the vertex array stays whole
        // because the indices still refer to all four corners.
        SDL_RenderGeometry(d.renderer, tex, d.scratch.data(), vertexCount, indices + 3, 3);
        return;
    }
    SDL_RenderGeometry(d.renderer, tex, d.scratch.data(), vertexCount, indices, indexCount);
}

void RenderDevice::SetClip(std::optional<Rect> rect) {
    if (!D().renderer) return;
    if (!rect) {
        SDL_RenderSetClipRect(D().renderer, nullptr);
        return;
    }
    // Position is cut toward zero while size is rounded: x 10.6 with width 20.5 gives 10 and 21.
    SDL_Rect r{static_cast<int>(rect->x), static_cast<int>(rect->y), static_cast<int>(rect->width + 0.5f),
               static_cast<int>(rect->height + 0.5f)};
    SDL_RenderSetClipRect(D().renderer, &r);
}

void RenderDevice::Present() {
    // Headless has nothing to present, as its pixels already lie in the target surface.
    if (D().renderer && D().window) SDL_RenderPresent(D().renderer);
}

SDL_Surface* RenderDevice::ReadPixels() {
    DeviceState& d = D();
    if (!d.renderer) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (d.target) {
        SDL_BlitSurface(d.target, nullptr, out, nullptr);
    } else if (SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        Log::Error("reading the window's pixels failed: {}", SDL_GetError());
        // Ownership passes to the caller on success only, so the failed copy is released here.
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool RenderDevice::SavePng(const std::filesystem::path& file) {
    SDL_Surface* s = ReadPixels();
    if (!s) return false;
    std::error_code ec;
    // The error code overload keeps a failed directory creation from throwing; the save below then
    // fails and is logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int rc = IMG_SavePNG(s, file.string().c_str());
    // Freed before the result is checked, so both outcomes release the copy.
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("saving '{}' failed: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
