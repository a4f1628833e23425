/*
 * Cuts rectangle copies and triangles down to the view before they are drawn. Copies go through
 * CopiesFor, which trims with ClipCopy one axis at a time and, if the result is still too large,
 * cuts the original into blocks that are trimmed in turn. Triangles can be tested with
 * TrianglesFit; FitTriangles clips them to a convex polygon, fans that into triangles and halves
 * their edges until the limit holds. The functions keep no state between calls.
 */
#include "platform/engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::softraster {
namespace {

// Keeps float noise from turning an exact pixel boundary into one more pixel.
constexpr double kEps = 1e-7;

// The source pixels of one axis that reach into [visibleFrom, visibleTo) of a destination
// [dstFrom, dstFrom + dstSize) that shows [srcFrom, srcFrom + srcSize), mirrored when
// `flip`; then the destination of exactly those source pixels, rounded outward to pixels.
void ClipAxis(int dstFrom, int dstSize, int srcFrom, int srcSize, bool flip, int visibleFrom,
              int visibleTo, int& outDst, int& outDstSize, int& outSrc, int& outSrcSize) {
    // Both sizes must be above 0, which ClipCopy checks first. Example: source [0, 4) drawn over
    // [-150, 250) with the view [0, 200) gives k = 0.01. The cut ends map to 1.5 and 3.5, which
    // widen to source pixels [1, 4), and those map back to [-50, 250), 50 pixels past the view on
    // both sides.
    const double k = static_cast<double>(srcSize) / dstSize;  // source pixels per output pixel
    const int dstTo = dstFrom + dstSize, srcTo = srcFrom + srcSize;
    const int cutFrom = std::max(dstFrom, visibleFrom), cutTo = std::min(dstTo, visibleTo);
    // Source coordinate seen at an output coordinate, and the reverse.
    auto toSrc = [&](double x) {
        return flip ? srcFrom + (dstTo - x) * k : srcFrom + (x - dstFrom) * k;
    };
    auto toDst = [&](double s) {
        return flip ? dstTo - (s - srcFrom) / k : dstFrom + (s - srcFrom) / k;
    };
    double a = toSrc(cutFrom), b = toSrc(cutTo);
    // Mirroring makes the mapping run backwards, so the ends arrive in reverse order; the same
    // holds for d0 and d1 below.
    if (a > b) std::swap(a, b);
    const int s0 = std::clamp(static_cast<int>(std::floor(a + kEps)), srcFrom, srcTo);
    const int s1 = std::clamp(static_cast<int>(std::ceil(b - kEps)), srcFrom, srcTo);
    double d0 = toDst(s0), d1 = toDst(s1);
    if (d0 > d1) std::swap(d0, d1);
    // A side the cut did not move keeps its exact edge.
    const int from = cutFrom == dstFrom ? dstFrom : static_cast<int>(std::floor(d0 + kEps));
    const int to = cutTo == dstTo ? dstTo : static_cast<int>(std::ceil(d1 - kEps));
    outDst = from;
    outDstSize = to - from;
    outSrc = s0;
    outSrcSize = s1 - s0;
}

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {Vec2::Lerp(a.position, b.position, t),
            {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t},
            Vec2::Lerp(a.uv, b.uv, t)};
}

// Sutherland-Hodgman against one edge of the view: keeps the side of `edge` on axis `axis`
// (0 x, 1 y) where the coordinate is at least (`keepAbove`) or at most the edge. A crossing
// lies exactly on the edge.
void ClipEdge(std::vector<Vertex>& poly, std::vector<Vertex>& scratch, int axis, float edge,
              bool keepAbove) {
    auto coord = [axis](const Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    auto inside = [&](const Vertex& v) { return keepAbove ? coord(v) >= edge : coord(v) <= edge; };
    scratch.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex& cur = poly[i];
        // For the first vertex this wraps round to the last one, so the closing edge is clipped
        // too.
        const Vertex& prev = poly[(i + poly.size() - 1) % poly.size()];
        const bool curIn = inside(cur), prevIn = inside(prev);
        if (curIn != prevIn) {
            // The two ends lie on different sides of the edge, so their coordinates differ and the
            // divisor is not zero. The coordinate is then set to the edge itself, because
            // interpolation can round to slightly beside it.
            Vertex cross = Lerp(prev, cur, (edge - coord(prev)) / (coord(cur) - coord(prev)));
            (axis == 0 ? cross.position.x : cross.position.y) = edge;
            scratch.push_back(cross);
        }
        if (curIn) scratch.push_back(cur);
    }
    poly.swap(scratch);
}

// Each of the four cuts can add one corner to a convex polygon, so a triangle leaves with at most
// seven. A polygon that lies wholly outside ends up empty.
void ClipToView(std::vector<Vertex>& poly, std::vector<Vertex>& scratch, const PixelRect& view) {
    const float x0 = static_cast<float>(view.x), x1 = static_cast<float>(view.x + view.w);
    const float y0 = static_cast<float>(view.y), y1 = static_cast<float>(view.y + view.h);
    ClipEdge(poly, scratch, 0, x0, true);
    if (!poly.empty()) ClipEdge(poly, scratch, 0, x1, false);
    if (!poly.empty()) ClipEdge(poly, scratch, 1, y0, true);
    if (!poly.empty()) ClipEdge(poly, scratch, 1, y1, false);
}

// The far edges count as inside, since positions are edges between pixels: x = 1080 is valid in a
// view 1080 wide.
bool Inside(const Vertex& v, const PixelRect& view) {
    return v.position.x >= static_cast<float>(view.x) &&
           v.position.x <= static_cast<float>(view.x + view.w) &&
           v.position.y >= static_cast<float>(view.y) &&
           v.position.y <= static_cast<float>(view.y + view.h);
}

bool WithinLimit(const Vertex& a, const Vertex& b, const Vertex& c, int texWidth, int texHeight,
                 double limit = kMaxSpanTimesArea) {
    // Flat colour steps no texture coordinates, so its area is not limited.
    if (texWidth <= 0 || texHeight <= 0) return true;
    const double uSpan =
        (std::max({a.uv.x, b.uv.x, c.uv.x}) - std::min({a.uv.x, b.uv.x, c.uv.x})) * texWidth;
    const double vSpan =
        (std::max({a.uv.y, b.uv.y, c.uv.y}) - std::min({a.uv.y, b.uv.y, c.uv.y})) * texHeight;
    const double area2 =
        std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    // Example: half of a 1080 x 2520 picture drawn over 450 x 1050 has a span of 2520 and a
    // doubled area of 472500. 2521 x 472500 is about 1191 million, over the limit of about 268
    // million. One split halves the span and quarters the area: 1261 x 118125 is about 149
    // million, which passes. Adding 1 keeps the area counted when the span is zero.
    return (std::max(uSpan, vSpan) + 1.0) * area2 < limit;
}

// Appends the triangle, split at its edge midpoints into four until each part is within the
// limit (each split divides span x area by about 8).
void Split(const Vertex& a, const Vertex& b, const Vertex& c, int texWidth, int texHeight,
           double limit, int depth, std::vector<Vertex>& out) {
    // The depth bound ends the recursion even if a part is still over the limit, as it would be
    // for a limit that cannot be reached.
    if (depth >= 12 || WithinLimit(a, b, c, texWidth, texHeight, limit)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Three corner parts and the middle one cover the triangle exactly, and all four keep its
    // winding.
    const Vertex ab = Lerp(a, b, 0.5f), bc = Lerp(b, c, 0.5f), ca = Lerp(c, a, 0.5f);
    Split(a, ab, ca, texWidth, texHeight, limit, depth + 1, out);
    Split(ab, b, bc, texWidth, texHeight, limit, depth + 1, out);
    Split(ca, bc, c, texWidth, texHeight, limit, depth + 1, out);
    Split(ab, bc, ca, texWidth, texHeight, limit, depth + 1, out);
}

}  // namespace

std::optional<Copy> ClipCopy(const Copy& copy, bool flipX, bool flipY, const PixelRect& view) {
    const PixelRect& d = copy.dst;
    // Besides dropping empty copies, this keeps zero sizes out of the divisions in ClipAxis.
    if (d.w <= 0 || d.h <= 0 || copy.src.w <= 0 || copy.src.h <= 0) return std::nullopt;
    if (d.x >= view.x && d.y >= view.y && d.x + d.w <= view.x + view.w &&
        d.y + d.h <= view.y + view.h)
        return copy;
    // Rectangles are half-open, so a destination that merely touches the view's border shows
    // nothing.
    if (d.x >= view.x + view.w || d.x + d.w <= view.x || d.y >= view.y + view.h ||
        d.y + d.h <= view.y)
        return std::nullopt;
    Copy out;
    ClipAxis(d.x, d.w, copy.src.x, copy.src.w, flipX, view.x, view.x + view.w, out.dst.x, out.dst.w,
             out.src.x, out.src.w);
    ClipAxis(d.y, d.h, copy.src.y, copy.src.h, flipY, view.y, view.y + view.h, out.dst.y, out.dst.h,
             out.src.y, out.src.h);
    if (out.dst.w <= 0 || out.dst.h <= 0 || out.src.w <= 0 || out.src.h <= 0) return std::nullopt;
    return out;
}

std::vector<Copy> CopiesFor(const Copy& copy, bool flipX, bool flipY, const PixelRect& view) {
    const auto cut = ClipCopy(copy, flipX, flipY, view);
    if (!cut) return {};
    const int64_t viewPixels = static_cast<int64_t>(view.w) * view.h;
    // Compared in whole numbers as cut x 10 against view x 11, in 64 bits because the products can
    // outgrow an int. Example: a 16 x 16 tile drawn 10080 pixels square from the corner of a 1080
    // x 2520 view is cut to 2 x 4 source pixels, 1260 x 2520 on the output. That is 3175200
    // pixels, above the 2993760 allowed, so it goes on to blocks.
    if (static_cast<int64_t>(cut->dst.w) * cut->dst.h * 10 <= viewPixels * 11) return {*cut};
    // Output pixels per source pixel, and the output edge of a source coordinate.
    const double kx = static_cast<double>(copy.dst.w) / copy.src.w,
                 ky = static_cast<double>(copy.dst.h) / copy.src.h;
    auto edgeX = [&](int s) {
        // Edges are measured from the uncut copy, so two neighbouring blocks round their common
        // source coordinate to the same output pixel. Rounding each block's own size instead could
        // open gaps between them.
        const double from = flipX ? copy.src.x + copy.src.w - s : s - copy.src.x;
        return copy.dst.x + static_cast<int>(std::lround(from * kx));
    };
    auto edgeY = [&](int s) {
        const double from = flipY ? copy.src.y + copy.src.h - s : s - copy.src.y;
        return copy.dst.y + static_cast<int>(std::lround(from * ky));
    };
    constexpr double kBlockOutputPixels = 256.0;
    // At 10 output pixels per source pixel a block is 25 source pixels wide. At 630 the quotient
    // truncates to 0, and the lower bound of 1 keeps the loops below advancing.
    const int bw = std::max(1, static_cast<int>(kBlockOutputPixels / kx));
    const int bh = std::max(1, static_cast<int>(kBlockOutputPixels / ky));
    std::vector<Copy> out;
    for (int sy = cut->src.y; sy < cut->src.y + cut->src.h; sy += bh) {
        const int h = std::min(bh, cut->src.y + cut->src.h - sy);
        // With a flip, the higher source coordinate has the lower output edge, hence the min and
        // max.
        const int y0 = std::min(edgeY(sy), edgeY(sy + h)), y1 = std::max(edgeY(sy), edgeY(sy + h));
        for (int sx = cut->src.x; sx < cut->src.x + cut->src.w; sx += bw) {
            const int w = std::min(bw, cut->src.x + cut->src.w - sx);
            const int x0 = std::min(edgeX(sx), edgeX(sx + w)),
                      x1 = std::max(edgeX(sx), edgeX(sx + w));
            Copy block{{x0, y0, x1 - x0, y1 - y0}, {sx, sy, w, h}};
            if (w == 1 && h == 1) {
                // One colour: its rectangle is simply cut to the view.
                const int cx0 = std::max(x0, view.x), cy0 = std::max(y0, view.y);
                const int cx1 = std::min(x1, view.x + view.w), cy1 = std::min(y1, view.y + view.h);
                if (cx1 > cx0 && cy1 > cy0)
                    out.push_back({{cx0, cy0, cx1 - cx0, cy1 - cy0}, block.src});
            } else if (auto c = ClipCopy(block, flipX, flipY, view)) {
                out.push_back(*c);
            }
        }
    }
    return out;
}

bool TrianglesFit(const Vertex* vertices, const int* indices, int indexCount, const PixelRect& view,
                  int texWidth, int texHeight) {
    // One or two indices left over at the end are ignored, and an empty list fits.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        if (!Inside(a, view) || !Inside(b, view) || !Inside(c, view)) return false;
        if (!WithinLimit(a, b, c, texWidth, texHeight)) return false;
    }
    return true;
}

void FitTriangles(const Vertex* vertices, const int* indices, int indexCount, const PixelRect& view,
                  int texWidth, int texHeight, std::vector<Vertex>& out, double limit) {
    // Both buffers are reused from triangle to triangle, which saves allocations.
    std::vector<Vertex> poly, scratch;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        poly.assign({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
        if (!Inside(poly[0], view) || !Inside(poly[1], view) || !Inside(poly[2], view))
            ClipToView(poly, scratch, view);
        // The clipped polygon is convex, so a fan from its first corner covers it: five corners
        // give three triangles, and fewer than three give none. Writing k + 1 on the left avoids
        // an unsigned wrap when the polygon is empty.
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            Split(poly[0], poly[k], poly[k + 1], texWidth, texHeight, limit, 0, out);
    }
}

}  // namespace engine::softraster
