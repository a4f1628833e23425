#pragma once
// RenderDevice: the SDL renderer everything is drawn with. In the window it draws to the
// window (accelerated when possible); headless it draws into a software surface of the
// screen size, from which screenshots are read. Coordinates are output pixels with the
// origin at the top-left corner.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;  ///< output pixels, top-left origin
    Color color;
    Vec2 uv;  ///< normalised texture coordinates, top-left origin
};

enum class BlendMode { Alpha, Additive };

class RenderDevice {
public:
    /// Draws to `window`; false (logged) when no renderer can be made.
    static bool InitWindow(SDL_Window* window);
    /// Draws into a software surface of width x height pixels.
    static bool InitHeadless(int width, int height);
    static void Shutdown();
    static bool ready();
    static SDL_Renderer* sdl();
    static int width();
    static int height();
    /// Increases whenever the renderer is replaced, so textures upload again.
    static uint64_t generation();

    /// The output size the content is made for (the canvases' reference, and a world camera
    /// that fits it draws sprites at 100 pixels per unit).
    static constexpr int kContentWidth = 1080;
    static constexpr int kContentHeight = 2520;
    /// The texture level: picture pixels per texel of a content picture's device copy along
    /// each side. 2 while the output is at most half the content size in both directions
    /// (there every picture is drawn at under half its pixels, so a half-size copy loses
    /// nothing the output shows and holds a quarter of the memory), else 1 (and without a
    /// device). Follows the output as it is resized; copies made at the other level are made
    /// again on their next draw.
    static int textureDivisor();

    static void Clear(Color c);
    /// Draws triangles; `texture` null draws flat colour. Index list of triangles.
    static void DrawGeometry(Texture* texture, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount,
                             BlendMode blend = BlendMode::Alpha);
    /// Restricts drawing to a pixel rectangle (top-left origin); nullopt removes the clip.
    static void SetClip(std::optional<Rect> rect);
    static void Present();
    /// The current output as an RGBA32 surface owned by the caller (SDL_FreeSurface).
    static SDL_Surface* ReadPixels();
    /// Saves the current output as a PNG; false (logged) on failure.
    static bool SavePng(const std::filesystem::path& file);

    /// Draws into an offscreen target of width x height pixels, cleared to `background`, until
    /// EndOffscreen; the screen output is kept. False (logged) when there is no device, a side
    /// is not positive or the device cannot draw offscreen. Offscreen passes do not nest.
    static bool BeginOffscreen(int width, int height, Color background);
    /// Reads the offscreen target back into `into` (same size; straight alpha, so soft edges
    /// over a clear background keep their colour) and draws to the screen again. False
    /// (logged) when no offscreen pass is open or the sizes differ; the pass is closed anyway.
    static bool EndOffscreen(Texture& into);
};

}  // namespace engine
