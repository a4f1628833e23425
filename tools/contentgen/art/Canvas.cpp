/*
 * Wraps Cairo in a small drawing layer: colour arithmetic, an owned ARGB surface that can be
 * measured and encoded, and helpers that build or paint shapes. RoundedRect, Ellipse, SmoothClosed
 * and StarPath add to the current path for the caller to paint, and Toon takes such calls as a
 * callback. The state they share is the cairo_t itself. Toon, Line and Text restore its source,
 * line width and clip, while Glow, OutlinedStroke and the gradient setters leave their changes
 * behind. The current path is not part of cairo_save, so the painting helpers replace or consume
 * whatever path was pending.
 */
#include "tools/contentgen/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace contentgen::art {

Color Color::Hex(const std::string& hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') {
        throw std::invalid_argument("'" + hex + "' is not #rrggbb");
    }
    auto byte = [&](size_t i) {
        auto v = std::stoi(hex.substr(i, 2), nullptr, 16);
        return v / 255.0;
    };
    // Each pair of hex digits becomes 0..1: "#ff8000" gives r = 255/255 = 1, g = 128/255 = 0.502,
    // b = 0, and alpha 1 because there is no fourth pair.
    Color c{byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : 1.0};
    return c;
}

// t = 0 keeps this colour and t = 1 gives `o`; t is not clamped. Alpha is blended too, which is
// why Darker and Lighter pass their own alpha in the target colour.
Color Color::Mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Canvas::Canvas(int w, int h) : width(w), height(h) {
    surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    context = cairo_create(surf);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(surf);
}

namespace {
// Cairo hands over the PNG in consecutive chunks, so each call must append to the vector behind
// `closure`, not replace it.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::vector<uint8_t> Canvas::Png() const {
    cairo_surface_flush(surf);
    std::vector<uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(surf, AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("PNG encoding failed");
    }
    return bytes;
}

void Canvas::OpaqueBounds(int& x, int& y, int& w, int& h, int threshold) const {
    cairo_surface_flush(surf);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int j = 0; j < height; ++j) {
        // Rows are `stride` bytes apart, which can be more than 4 x width, so each row start is
        // computed from the stride.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + j * stride);
        for (int i = 0; i < width; ++i) {
            // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte, so the
            // shift works on either byte order.
            if (static_cast<int>(row[i] >> 24) > threshold) {
                x0 = std::min(x0, i);
                x1 = std::max(x1, i);
                y0 = std::min(y0, j);
                y1 = std::max(y1, j);
            }
        }
    }
    // x1 is still -1 when no pixel passed the threshold; without this exit the inverted start
    // values would give a negative size.
    if (x1 < 0) {
        x = y = w = h = 0;
        return;
    }
    x = x0;
    y = y0;
    w = x1 - x0 + 1;
    h = y1 - y0 + 1;
}

Color OutlineOf(const Color& fill) {
    Color deep{0.16, 0.09, 0.22, 1};
    // White shows the strength: 55% black leaves 0.45, then 45% `deep` gives about (0.32, 0.29,
    // 0.35). Both mixes pull alpha toward 1, so the fill's alpha is put back afterwards.
    Color c = fill.Mix(Color{0, 0, 0, 1}, 0.55).Mix(deep, 0.45);
    c.a = fill.a;
    return c;
}

// `path` runs up to three times (base, lit copy, outline), so it must add the same geometry on
// every call and not paint or clear anything itself.
void Toon(cairo_t* cr, const Path& path, const Color& fill, const Ink& ink) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    if (ink.shade > 0) {
        // The whole shape is first filled dark, then a lit copy shifted up and left is painted
        // inside its clip. The strip the copy misses at the lower right is the shade.
        fill.Darker(ink.shade).Use(cr);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_save(cr);
        cairo_translate(cr, -ink.shadeDx, -ink.shadeDy);
        cairo_new_path(cr);
        path(cr);
        // Only the path is built under the shift. Cairo keeps path points in device space, so the
        // moved copy survives this restore.
        cairo_restore(cr);
        fill.Use(cr);
        cairo_fill(cr);
        if (ink.highlight > 0) {
            double x0, y0, x1, y1;
            // The clip bounds stand in for the shape's size: a 100 x 200 shape at the origin gets
            // its highlight at (30, 44) with radius 70.
            cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
            double cx = x0 + (x1 - x0) * 0.3, cy = y0 + (y1 - y0) * 0.22;
            double r = std::max(x1 - x0, y1 - y0) * 0.35;
            RadialSource(cr, cx, cy, 0, r,
                         {{0, {1, 1, 1, 0.45 * ink.highlight}}, {1, {1, 1, 1, 0}}});
            cairo_paint(cr);
        }
        // The clip must go before the outline, since half of the stroke lies outside the shape.
        cairo_restore(cr);
    } else {
        fill.Use(cr);
        cairo_fill(cr);
    }
    if (ink.outline > 0) {
        cairo_new_path(cr);
        path(cr);
        (ink.outlineFromFill ? OutlineOf(fill) : ink.line).Use(cr);
        cairo_set_line_width(cr, ink.outline);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A unit circle is scaled, and the transform is restored before any stroke so the line width
    // stays even. Neither radius may be 0, as Cairo rejects a singular matrix.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void SmoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& p) {
    size_t n = p.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].first, p[0].second);
    for (size_t i = 0; i < n; ++i) {
        // Indices wrap around: with four points and i = 0, the segment from p[0] to p[1] takes its
        // tangents from p[3] and p[2].
        auto& p0 = p[(i + n - 1) % n];
        auto& p1 = p[i];
        auto& p2 = p[(i + 1) % n];
        auto& p3 = p[(i + 2) % n];
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6,
                       p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6,
                       p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
    }
    cairo_close_path(cr);
}

void OutlinedStroke(cairo_t* cr, const Color& c, double width, double outline) {
    OutlineOf(c).Use(cr);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    c.Use(cr);
    cairo_set_line_width(cr, width - 2 * outline);
    cairo_stroke(cr);
}

void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1,
                  const std::vector<Stop>& stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(g, s.at, s.color.r, s.color.g, s.color.b, s.color.a);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);  // the context holds its own reference
}

void RadialSource(cairo_t* cr, double cx, double cy, double r0, double r1,
                  const std::vector<Stop>& stops) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(g, s.at, s.color.r, s.color.g, s.color.b, s.color.a);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

void Glow(cairo_t* cr, double x, double y, double r, const Color& c, double alpha) {
    RadialSource(cr, x, y, 0, r, {{0, c.Alpha(alpha)}, {1, c.Alpha(0)}});
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn) {
    cairo_new_sub_path(cr);
    for (int k = 0; k < 2 * points; ++k) {
        // y grows downward, so -pi/2 points up and larger angles turn clockwise.
        double a = -M_PI / 2 + turn + k * M_PI / points, r = k % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Color& c) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    c.Use(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size,
          const Color& fill, double outline, const Color& outlineColor, const char* face) {
    cairo_save(cr);
    cairo_select_font_face(
        cr, face, CAIRO_FONT_SLANT_NORMAL,
        std::string(face) == "Quicksand" ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_new_path(cr);
    // Centres the inked box, not the advance width: with width 40, x_bearing 2 and cx 0 the pen
    // starts at -22 and the ink spans -20..20.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        outlineColor.Use(cr);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroked before the fill, which then covers the inner half, so about half of `outline`
        // stays visible around the glyphs.
        cairo_stroke_preserve(cr);
    }
    fill.Use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace contentgen::art
