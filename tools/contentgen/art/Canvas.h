#pragma once
// Drawing helpers over Cairo for the generator's cartoon style: colours, owned surfaces,
// PNG encoding, common paths, and the "toon" paint of a shape (flat fill, a shade crescent
// toward the lower right, a soft highlight, and a dark outline tinted by the fill).

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace contentgen::art {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    /// "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument on anything else.
    static Color Hex(const std::string& hex);
    Color Mix(const Color& o, double t) const;
    Color Darker(double k) const { return Mix(Color{0.12, 0.07, 0.18, a}, k); }
    Color Lighter(double k) const { return Mix(Color{1, 1, 1, a}, k); }
    Color Alpha(double alpha) const { return {r, g, b, alpha}; }
    void Use(cairo_t* cr) const { cairo_set_source_rgba(cr, r, g, b, a); }
};

/// An ARGB32 surface with its context; freed with the object.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return surf; }
    int Width() const { return width; }
    int Height() const { return height; }
    /// PNG bytes of the surface (deterministic for the same pixels).
    std::vector<uint8_t> Png() const;
    /// The smallest rectangle holding every pixel with alpha above `threshold` (0..255);
    /// {0,0,0,0} when empty.
    void OpaqueBounds(int& x, int& y, int& w, int& h, int threshold = 2) const;

private:
    int width, height;
    cairo_surface_t* surf;
    cairo_t* context;
};

using Path = std::function<void(cairo_t*)>;

/// Paint options of a toon shape.
struct Ink {
    double outline = 6;                // px; 0 draws no outline
    double shade = 0.16;               // darkening of the shade crescent; 0 for none
    double shadeDx = 9, shadeDy = 11;  // how far the lit copy is shifted toward the upper left
    double highlight = 0.0;            // 0..1 strength of a soft white highlight at the upper left
    bool outlineFromFill = true;       // outline tinted by the fill colour (else `line`)
    Color line{0.17, 0.1, 0.22, 1};
};

/// Fills, shades and outlines the shape drawn by `path` (in the current transform).
void Toon(cairo_t* cr, const Path& path, const Color& fill, const Ink& ink = {});
/// The outline colour the toon paint uses for `fill`.
Color OutlineOf(const Color& fill);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A closed smooth curve through the points (Catmull-Rom as Béziers).
void SmoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
/// Strokes the current path twice: `width` px in the outline colour of `c`, then
/// `width - 2 x outline` px in `c` (tubes: tails, trunks, stems, bands); clears the path.
void OutlinedStroke(cairo_t* cr, const Color& c, double width, double outline);
/// A colour stop of a gradient: its offset (0..1 along the gradient) and colour, alpha
/// included.
struct Stop {
    double at;
    Color color;
};
/// Sets the source of `cr` to a linear gradient from (x0, y0) to (x1, y1) through `stops`,
/// fixed to the current transform (build the path before or after, not under another one).
void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1,
                  const std::vector<Stop>& stops);
/// The same for a radial gradient from radius `r0` to `r1` around (cx, cy).
void RadialSource(cairo_t* cr, double cx, double cy, double r0, double r1,
                  const std::vector<Stop>& stops);

/// A soft disc of `c` centred on (x, y), fading from `alpha` at the centre to 0 at radius `r`.
void Glow(cairo_t* cr, double x, double y, double r, const Color& c, double alpha);
/// A star of `points` points centred on (cx, cy), as a new closed sub-path (not painted):
/// tips at radius `outer`, notches at `inner` px; the first tip straight up, turned
/// clockwise by `turn` radians.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double turn = 0);
/// A stroked line with round caps.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Color& c);

/// Draws text centred on (cx, cy) in the given face ("Cherry Bomb", "Quicksand") and size,
/// with an outline of `outline` px in `outlineColor` when outline > 0.
void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size,
          const Color& fill, double outline = 0, const Color& outlineColor = {},
          const char* face = "Cherry Bomb");

}  // namespace contentgen::art
