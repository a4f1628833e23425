#include "platform/engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/SoftwareRaster.h"
#include "platform/engine/render/Texture.h"

namespace engine {
namespace {

struct DeviceState {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // headless only
    SDL_Window* window = nullptr;
    int width = 0;
    int height = 0;
    uint64_t generation = 0;
    bool software = false;         // SDL's software renderer (headless, or a window without GL)
    std::optional<SDL_Rect> clip;  // the clip rectangle set, output pixels
    std::vector<SDL_Vertex> scratch;
    std::vector<Vertex> fitted;
    std::vector<Vertex> mapped;        // vertices with coordinates on a reduced device copy
    SDL_Texture* offscreen = nullptr;  // open offscreen target, if any
    int offscreenWidth = 0;
    int offscreenHeight = 0;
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

// The output pixels drawing reaches: the output, within the clip rectangle if one is set.
softraster::PixelRect VisiblePixels() {
    const DeviceState& d = D();
    softraster::PixelRect out{0, 0, d.width, d.height};
    if (d.offscreen) out = {0, 0, d.offscreenWidth, d.offscreenHeight};
    if (d.clip) {
        const int x0 = std::max(out.x, d.clip->x), y0 = std::max(out.y, d.clip->y);
        const int x1 = std::min(out.x + out.w, d.clip->x + d.clip->w),
                  y1 = std::min(out.y + out.h, d.clip->y + d.clip->h);
        out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    return out;
}

SDL_Vertex ToSdlVertex(const Vertex& v) {
    return {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
}

// The software renderer rasterises triangles slowly; an axis-aligned quad of one colour
// (sprites that are not turned, UI images, slices of a 9-slice, text) is drawn far faster as
// a copy of a texture rectangle. True when it was drawn so.
bool DrawQuadAsCopy(SDL_Renderer* r, SDL_Texture* tex, int texW, int texH, const Vertex* v,
                    const int* idx) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        if (idx[i] != kQuad[i]) return false;
    // Corners in the order lower-left, upper-left, upper-right, lower-right (any flip).
    if (v[0].position.x != v[1].position.x || v[2].position.x != v[3].position.x ||
        v[0].position.y != v[3].position.y || v[1].position.y != v[2].position.y)
        return false;
    if (v[0].uv.x != v[1].uv.x || v[2].uv.x != v[3].uv.x || v[0].uv.y != v[3].uv.y ||
        v[1].uv.y != v[2].uv.y)
        return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    SDL_Color c = ToSdl(v[0].color);
    float x0 = std::min(v[0].position.x, v[2].position.x),
          x1 = std::max(v[0].position.x, v[2].position.x);
    float y0 = std::min(v[0].position.y, v[1].position.y),
          y1 = std::max(v[0].position.y, v[1].position.y);
    // Both edges go to the nearest pixel boundary, as the triangle path covers the pixels whose
    // centres lie inside: quads that share an edge then tile without a gap or an overlap (a
    // float rectangle would have its position and its width truncated each on its own).
    const float left = std::round(x0), right = std::round(x1), top = std::round(y0),
                bottom = std::round(y1);
    if (right <= left || bottom <= top) return true;  // nothing to draw
    const softraster::PixelRect view = VisiblePixels();
    if (!tex) {
        const float vx0 = static_cast<float>(view.x), vy0 = static_cast<float>(view.y);
        const SDL_FRect fill{
            std::max(left, vx0), std::max(top, vy0),
            std::min(right, vx0 + static_cast<float>(view.w)) - std::max(left, vx0),
            std::min(bottom, vy0 + static_cast<float>(view.h)) - std::max(top, vy0)};
        if (fill.w <= 0.f || fill.h <= 0.f) return true;
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &fill);
        return true;
    }
    // Texture coordinates of the left and top edges of the destination.
    float uLeft = v[0].position.x <= v[2].position.x ? v[0].uv.x : v[2].uv.x;
    float uRight = v[0].position.x <= v[2].position.x ? v[2].uv.x : v[0].uv.x;
    float vTop = v[0].position.y <= v[1].position.y ? v[0].uv.y : v[1].uv.y;
    float vBottom = v[0].position.y <= v[1].position.y ? v[1].uv.y : v[0].uv.y;
    // Texels of the device copy (a reduced copy has its own).
    const float tw = static_cast<float>(texW), th = static_cast<float>(texH);
    SDL_Rect src{static_cast<int>(std::lround(std::min(uLeft, uRight) * tw)),
                 static_cast<int>(std::lround(std::min(vTop, vBottom) * th)), 0, 0};
    src.w = static_cast<int>(std::lround(std::max(uLeft, uRight) * tw)) - src.x;
    src.h = static_cast<int>(std::lround(std::max(vTop, vBottom) * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
    // Only what lands on the output goes to SDL: a scaled copy that reaches past the output
    // is made through a temporary surface of its whole destination.
    const softraster::Copy whole{{static_cast<int>(left), static_cast<int>(top),
                                  static_cast<int>(right - left), static_cast<int>(bottom - top)},
                                 {src.x, src.y, src.w, src.h}};
    const std::vector<softraster::Copy> copies =
        softraster::CopiesFor(whole, flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL, view);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    for (const softraster::Copy& copy : copies) {
        const SDL_Rect part{copy.src.x, copy.src.y, copy.src.w, copy.src.h};
        const SDL_FRect dst{static_cast<float>(copy.dst.x), static_cast<float>(copy.dst.y),
                            static_cast<float>(copy.dst.w), static_cast<float>(copy.dst.h)};
        // The plain copy is the fast one; the flipping copy goes through temporary surfaces.
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, tex, &part, &dst);
        else
            SDL_RenderCopyExF(r, tex, &part, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

// A quad (corners lower-left, upper-left, upper-right, lower-right) whose corners lie on an
// axis-aligned rectangle turned by a quarter: its first edge runs along x while the texture
// runs along v.
bool IsQuarterTurnedQuad(const Vertex* v) {
    const bool turned = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                        v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
                        v[0].position.x != v[1].position.x;
    return turned && v[0].uv.x == v[1].uv.x && v[0].uv.y != v[1].uv.y;
}

// Moves a quad's texture coordinates toward the middle of their rectangle by (du, dv), at
// most a quarter of its extent, on every side that is not the texture's own edge.
void InsetQuadUv(Vertex* v, float du, float dv) {
    float u0 = v[0].uv.x, u1 = v[0].uv.x, v0 = v[0].uv.y, v1 = v[0].uv.y;
    for (int i = 1; i < 4; ++i) {
        u0 = std::min(u0, v[i].uv.x), u1 = std::max(u1, v[i].uv.x);
        v0 = std::min(v0, v[i].uv.y), v1 = std::max(v1, v[i].uv.y);
    }
    du = std::min(du, 0.25f * (u1 - u0));
    dv = std::min(dv, 0.25f * (v1 - v0));
    const float nu0 = u0 > 0.f ? u0 + du : u0, nu1 = u1 < 1.f ? u1 - du : u1;
    const float nv0 = v0 > 0.f ? v0 + dv : v0, nv1 = v1 < 1.f ? v1 - dv : v1;
    for (int i = 0; i < 4; ++i) {
        v[i].uv.x = v[i].uv.x == u0 ? nu0 : v[i].uv.x == u1 ? nu1 : v[i].uv.x;
        v[i].uv.y = v[i].uv.y == v0 ? nv0 : v[i].uv.y == v1 ? nv1 : v[i].uv.y;
    }
}

// How large the first triangle shows its picture: the most output pixels per picture pixel
// along any of its edges (for a quad, its width and height scales). 0 without texture extent.
float OutputPixelsPerPixel(const Texture& texture, const Vertex* v, const int* idx) {
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    float most = 0.f;
    for (int e = 0; e < 3; ++e) {
        const Vertex& a = v[idx[e]];
        const Vertex& b = v[idx[(e + 1) % 3]];
        const float du = (b.uv.x - a.uv.x) * tw, dv = (b.uv.y - a.uv.y) * th;
        const float texels = std::sqrt(du * du + dv * dv);
        if (texels <= 0.f) continue;
        const float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
        most = std::max(most, std::sqrt(dx * dx + dy * dy) / texels);
    }
    return most;
}

}  // namespace

bool RenderDevice::InitWindow(SDL_Window* window) {
    Shutdown();
    DeviceState& d = D();
    d.window = window;
    // The software renderer draws into the window's surface; SDL would put a GL texture
    // behind that surface when it finds a fast GL, probing with a hidden GL window (which
    // loads the whole GL driver, some 90 MB under a virtual display). The window system's
    // own framebuffer is enough. (The environment's SDL_FRAMEBUFFER_ACCELERATION still wins.)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    d.renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!d.renderer) d.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!d.renderer) {
        Log::Error("no renderer for the window: {}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d.renderer, &info);
    d.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
                 (info.name && std::string_view(info.name) == "software");
    Log::Info("window renderer: {}", info.name ? info.name : "unknown");
    SDL_GetRendererOutputSize(d.renderer, &d.width, &d.height);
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
    d.renderer = SDL_CreateSoftwareRenderer(d.target);
    if (!d.renderer) {
        Log::Error("no software renderer: {}", SDL_GetError());
        SDL_FreeSurface(d.target);
        d.target = nullptr;
        return false;
    }
    d.width = width;
    d.height = height;
    d.software = true;
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    d.generation++;
    return true;
}

void RenderDevice::Shutdown() {
    DeviceState& d = D();
    if (d.offscreen) SDL_DestroyTexture(d.offscreen);
    d.offscreen = nullptr;
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.target) SDL_FreeSurface(d.target);
    d.renderer = nullptr;
    d.target = nullptr;
    d.window = nullptr;
    d.software = false;
    d.clip.reset();
    d.generation++;
}

bool RenderDevice::ready() {
    return D().renderer != nullptr;
}
SDL_Renderer* RenderDevice::sdl() {
    return D().renderer;
}
int RenderDevice::width() {
    if (D().window && D().renderer)
        SDL_GetRendererOutputSize(D().renderer, &D().width, &D().height);
    return D().width;
}
int RenderDevice::height() {
    if (D().window && D().renderer)
        SDL_GetRendererOutputSize(D().renderer, &D().width, &D().height);
    return D().height;
}
uint64_t RenderDevice::generation() {
    return D().generation;
}

int RenderDevice::textureDivisor() {
    const DeviceState& d = D();
    if (!d.renderer || d.width <= 0 || d.height <= 0) return 1;
    return 2 * d.width <= kContentWidth && 2 * d.height <= kContentHeight ? 2 : 1;
}

void RenderDevice::Clear(Color c) {
    if (!D().renderer) return;
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(D().renderer, s.r, s.g, s.b, s.a);
    SDL_RenderClear(D().renderer);
}

void RenderDevice::DrawGeometry(Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    DeviceState& d = D();
    if (!d.renderer || vertexCount <= 0) return;
    // Only a picture that could be halved needs to know how large it is drawn.
    if (texture && indexCount >= 3 && textureDivisor() > 1 && texture->MayHalve())
        texture->NoteDrawScale(OutputPixelsPerPixel(*texture, vertices, indices));
    SDL_Texture* tex = texture ? texture->DeviceTexture() : nullptr;
    int tw = 0, th = 0;  // texels of the device copy
    if (tex) {
        SDL_SetTextureBlendMode(
            tex, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // The coordinates are the picture's; a half-size copy with an odd side holds the
        // picture in a little less than its whole width or height.
        const Vec2 k = texture->deviceUvScale();
        // A filtering renderer samples up to half a texel past a quad's edge. In a full copy
        // that is the sprite's own margin (sheets extrude tiles by a pixel into the 2-pixel
        // gap); in a half copy that texel holds the neighbour's margin too, which shows as
        // seams between tiles. So a half copy's quad keeps its samples half a texel inside its
        // texture rectangle. (The software renderer copies whole texels: nothing to keep in.)
        const bool inset =
            !d.software && texture->deviceDivisor() > 1 && vertexCount == 4 && indexCount == 6;
        if (k.x != 1.f || k.y != 1.f || inset) {
            d.mapped.assign(vertices, vertices + vertexCount);
            for (Vertex& v : d.mapped) v.uv = {v.uv.x * k.x, v.uv.y * k.y};
            if (inset)
                InsetQuadUv(d.mapped.data(), 0.5f / static_cast<float>(tw),
                            0.5f / static_cast<float>(th));
            vertices = d.mapped.data();
        }
    }
    if (d.software && vertexCount == 4 && indexCount == 6 && (tex || !texture) &&
        DrawQuadAsCopy(d.renderer, tex, tw, th, vertices, indices))
        return;
    if (d.software) {
        const softraster::PixelRect view = VisiblePixels();
        if (!softraster::TrianglesFit(vertices, indices, indexCount, view, tw, th)) {
            // Cut to what the software rasterizer draws right; each triangle on its own, so
            // that SDL does not take two of them for a rectangle copy.
            d.fitted.clear();
            softraster::FitTriangles(vertices, indices, indexCount, view, tw, th, d.fitted);
            for (size_t i = 0; i + 2 < d.fitted.size(); i += 3) {
                const SDL_Vertex tri[3] = {ToSdlVertex(d.fitted[i]), ToSdlVertex(d.fitted[i + 1]),
                                           ToSdlVertex(d.fitted[i + 2])};
                SDL_RenderGeometry(d.renderer, tex, tri, 3, nullptr, 0);
            }
            return;
        }
    }
    d.scratch.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
        d.scratch[static_cast<size_t>(i)] = ToSdlVertex(vertices[i]);
    if (vertexCount == 4 && indexCount == 6 && tex && IsQuarterTurnedQuad(vertices)) {
        // SDL draws a textured quad that covers an axis-aligned rectangle as a rectangle
        // copy, keeping flips but losing a quarter turn of its texture; two separate
        // triangles are drawn as given.
        for (int t = 0; t < 2; ++t) {
            const SDL_Vertex tri[3] = {d.scratch[static_cast<size_t>(indices[3 * t])],
                                       d.scratch[static_cast<size_t>(indices[3 * t + 1])],
                                       d.scratch[static_cast<size_t>(indices[3 * t + 2])]};
            SDL_RenderGeometry(d.renderer, tex, tri, 3, nullptr, 0);
        }
        return;
    }
    SDL_RenderGeometry(d.renderer, tex, d.scratch.data(), vertexCount, indices, indexCount);
}

void RenderDevice::SetClip(std::optional<Rect> rect) {
    if (!D().renderer) return;
    if (!rect) {
        SDL_RenderSetClipRect(D().renderer, nullptr);
        D().clip.reset();
        return;
    }
    SDL_Rect r{static_cast<int>(rect->x), static_cast<int>(rect->y),
               static_cast<int>(rect->width + 0.5f), static_cast<int>(rect->height + 0.5f)};
    SDL_RenderSetClipRect(D().renderer, &r);
    D().clip = r;
}

void RenderDevice::Present() {
    // Headless has nothing to present, as its pixels already lie in the target surface.
    if (D().renderer && D().window) SDL_RenderPresent(D().renderer);
}

SDL_Surface* RenderDevice::ReadPixels() {
    DeviceState& d = D();
    if (!d.renderer) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (d.target) {
        SDL_BlitSurface(d.target, nullptr, out, nullptr);
    } else if (SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels,
                                    out->pitch) != 0) {
        Log::Error("reading the window's pixels failed: {}", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool RenderDevice::SavePng(const std::filesystem::path& file) {
    SDL_Surface* s = ReadPixels();
    if (!s) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The file is closed here, not by the PNG writer, which ignores the outcome: a full disk
    // often shows only when the last buffered bytes are written at the close.
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    int rc = out ? IMG_SavePNG_RW(s, out, 0) : -1;
    std::string why = rc != 0 ? IMG_GetError() : "";
    if (out && SDL_RWclose(out) != 0 && rc == 0) {
        rc = -1;
        why = SDL_GetError();
    }
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("saving '{}' failed: {}", file.string(), why);
        // A half-written picture is worth less than none (a device such as /dev/full stays).
        if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
        return false;
    }
    return true;
}

bool RenderDevice::BeginOffscreen(int width, int height, Color background) {
    DeviceState& d = D();
    if (!d.renderer) {
        Log::Error("offscreen drawing: no render device");
        return false;
    }
    ENGINE_ASSERT(!d.offscreen, "offscreen passes do not nest");
    if (width <= 0 || height <= 0) {
        Log::Error("offscreen drawing: {} x {} pixels is no size", width, height);
        return false;
    }
    d.offscreen = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                    width, height);
    if (!d.offscreen || SDL_SetRenderTarget(d.renderer, d.offscreen) != 0) {
        Log::Error("offscreen drawing of {} x {} pixels is not possible: {}", width, height,
                   SDL_GetError());
        if (d.offscreen) SDL_DestroyTexture(d.offscreen);
        d.offscreen = nullptr;
        return false;
    }
    d.offscreenWidth = width;
    d.offscreenHeight = height;
    SDL_SetTextureBlendMode(d.offscreen, SDL_BLENDMODE_BLEND);
    // The target holds premultiplied colour: alpha blending onto it is then exact, also over a
    // clear background, and EndOffscreen divides it out again.
    Clear({background.r * background.a, background.g * background.a, background.b * background.a,
           background.a});
    return true;
}

bool RenderDevice::EndOffscreen(Texture& into) {
    DeviceState& d = D();
    if (!d.offscreen) {
        Log::Error("offscreen drawing: no offscreen pass is open");
        return false;
    }
    bool ok =
        into.width() == d.offscreenWidth && into.height() == d.offscreenHeight && into.surface();
    if (!ok) {
        Log::Error("offscreen drawing: '{}' is {} x {}, the pass {} x {}", into.name(),
                   into.width(), into.height(), d.offscreenWidth, d.offscreenHeight);
    } else if (SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                    into.surface()->pixels, into.surface()->pitch) != 0) {
        Log::Error("offscreen drawing: reading '{}' back failed: {}", into.name(), SDL_GetError());
        ok = false;
    }
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_DestroyTexture(d.offscreen);
    d.offscreen = nullptr;
    if (!ok) return false;
    SDL_Surface* s = into.surface();
    for (int y = 0; y < s->h; ++y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x, p += 4) {
            const int a = p[3];
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a));
        }
    }
    into.Apply();
    return true;
}

}  // namespace engine
