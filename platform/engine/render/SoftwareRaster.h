#pragma once
// What the software renderer is given, cut to what it can draw.
//
// SDL's software renderer has two limits the engine works around:
// - A scaled rectangle copy that reaches past the output is scaled into a temporary surface
//   of the whole destination first: a quad far larger than the screen allocates hundreds of
//   megabytes (a 16 x 16 tile drawn 10080 pixels wide: 406 MB). CopiesFor cuts the copy to
//   the source pixels that reach into the view, and a greatly magnified one into blocks of
//   source pixels, so no copy reaches past the output by more than a block.
// - Its triangle rasterizer steps texture coordinates in 32-bit fixed point: a textured
//   triangle whose texture span (pixels) times its doubled area (pixels squared) comes near
//   2^29 overflows and reads outside the texture (a 1080 x 2520 background drawn over a
//   450 x 1050 window crashes). FitTriangles cuts triangles to the visible pixels and splits
//   those still too large, keeping every vertex attribute linear, so the picture is the same.
//
// Coordinates are output pixels with the origin at the top-left corner.

#include <optional>
#include <vector>

#include "platform/engine/render/RenderDevice.h"

namespace engine::softraster {

/// Whole pixels: [x, x + w) x [y, y + h).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

/// Texture span (pixels) times doubled area (pixels squared) a triangle may have: half the
/// point where the rasterizer's arithmetic overflows.
inline constexpr double kMaxSpanTimesArea = double(1 << 28);

/// A rectangle copy: `dst` in output pixels, `src` in texture pixels, mirrored when flipped.
struct Copy {
    PixelRect dst;
    PixelRect src;
};

/// The part of `copy` that lands in `view`: the destination cut to the whole source pixels
/// that reach into the view (so it may overhang the view by less than one scaled source
/// pixel on a cut side) and the source cut to match; a side inside the view stays exact.
/// Unchanged when the destination lies within the view; nullopt when nothing of it is
/// visible or a rectangle is empty.
std::optional<Copy> ClipCopy(const Copy& copy, bool flipX, bool flipY, const PixelRect& view);

/// The copies that draw `copy` within `view`: none when nothing is visible; the copy itself
/// when it lies within the view; else ClipCopy's cut, or, where that would still reach past
/// the view by more than a tenth of the view's pixels (a source pixel drawn over tens of
/// output pixels), blocks of source pixels about 256 output pixels a side, each block cut the
/// same way (a single source pixel exactly to the view, as it shows one colour). Blocks share
/// their edges, so they leave no gap; linear filtering does not blend across a block's edge.
std::vector<Copy> CopiesFor(const Copy& copy, bool flipX, bool flipY, const PixelRect& view);

/// True when every triangle of the list lies within `view` and within the rasterizer's
/// limit for a texture of texWidth x texHeight pixels (0 x 0: flat colour).
bool TrianglesFit(const Vertex* vertices, const int* indices, int indexCount, const PixelRect& view,
                  int texWidth, int texHeight);

/// The triangles of an indexed list cut to `view` and split until each is within `limit`
/// (span times doubled area), as a plain list (three vertices a triangle) appended to `out`.
/// Positions, colours and texture coordinates stay linear across each original triangle.
void FitTriangles(const Vertex* vertices, const int* indices, int indexCount, const PixelRect& view,
                  int texWidth, int texHeight, std::vector<Vertex>& out,
                  double limit = kMaxSpanTimesArea);

}  // namespace engine::softraster
