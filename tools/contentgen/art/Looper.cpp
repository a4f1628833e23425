/*
 * Draws the pictures of a mini game with cairo and returns them as maps from file name to bytes,
 * or as one PNG. Small painters such as Sphere, Shine and Sparkle draw onto a cairo context,
 * BallPart wraps a painter in a fresh canvas, and SheetBuilder packs the canvases into sheets
 * whose files go into the returned map. Level icons take a longer path: ReadLevel turns a prefab's
 * JSON into orbits, Curve samples their knots into polylines, and LevelIcon scales those into a
 * card. AddLooperJobs ties the pieces together by queueing four jobs that build the files and
 * write them to the output. Painters depend on cairo's current path and state, so the order of
 * path, clip, fill and restore calls matters throughout.
 */
#include "tools/contentgen/art/Looper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/art/Glyphs.h"
#include "tools/contentgen/art/Sheet.h"
#include "tools/contentgen/core/Random.h"

namespace contentgen::art {

namespace {

using Point = std::pair<double, double>;

// The game's ball palette (GameConfig.ColorsBallLooper), for the icons.
const std::vector<Color>& Palette() {
    // Built on the first call and shared after that. Callers index it modulo its size, so an
    // eighth orbit takes the first colour again.
    static const std::vector<Color> p = {
        Color::Hex("#0055ff"), Color::Hex("#00a99f"), Color::Hex("#27bf00"), Color::Hex("#be7e00"),
        Color::Hex("#ff2a00"), Color::Hex("#d200a0"), Color::Hex("#9b00ff")};
    return p;
}

// Balls are drawn at 300 px per unit: the 0.15-unit collider radius is 45 px.
constexpr int kBallPpu = 300;
// In the 120 px ball canvases this leaves 15 px around the body, room for outlines and for shapes
// slightly larger than the radius, such as the star at 1.08 r (48.6 px).
constexpr double kBallRadius = 45;

// Uses up the current path: the caller must build it first, and it is empty afterwards. `inner` is
// the colour at radius r0 and `outer` the one at r1, with alpha kept, so translucent fills work.
void RadialFill(cairo_t* cr, double cx, double cy, double r0, double r1, const Color& inner,
                const Color& outer) {
    RadialSource(cr, cx, cy, r0, r1, {{0, inner}, {1, outer}});
    cairo_fill(cr);
}

// Fills the current path with the gradient `g` from `lit` to `deep` (and frees it), then
// outlines the path in a dark shade of `tint`, `width` px wide.
void ShadedFill(cairo_t* cr, cairo_pattern_t* g, const Color& lit, const Color& deep,
                const Color& tint, double width) {
    // `lit` sits at the start of the gradient and `deep` at its end, so the caller picks the
    // light's direction by how it creates `g`. These stops are opaque; alpha in either colour is
    // dropped.
    cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern since cairo_set_source, so this gives up
    // only the caller's. The caller must not use `g` again.
    cairo_pattern_destroy(g);
    // The fill above preserved the path so that this stroke can follow the same shape. Half the
    // stroke lies outside it: a ball of 45 px with a 0.09 r line reaches about 2 px further.
    tint.Mix(Color{0, 0, 0, 1}, 0.62).Use(cr);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// `edge` sets how bright the rim stays: the rim colour mixes in black by 1 - edge, so the default
// 0.6 mixes 0.4 and 0.8 only 0.2. The gradient starts from a small circle up and to the left of
// the centre, which puts the light there, matching Shine.
void Sphere(cairo_t* cr, double cx, double cy, double r, const Color& tint, double edge = 0.6) {
    cairo_new_path(cr);
    Ellipse(cr, cx, cy, r, r);
    ShadedFill(cr, cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r),
               tint.Lighter(0.25), tint.Mix(Color{0, 0, 0, 1}, 1 - edge), tint, r * 0.09);
}

// A white ring of radius `r` around (c, c) over a faint disc: `fill` and `line` alphas.
void WhiteRing(cairo_t* cr, double c, double r, double fill, double line, double width) {
    cairo_new_path(cr);
    Ellipse(cr, c, c, r, r);
    cairo_set_source_rgba(cr, 1, 1, 1, fill);
    // Preserved so the ring can be stroked on the same circle; a plain fill would clear the path
    // and leave nothing to stroke.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Adds a bright tilted oval at the upper left and a faint dot at the lower right. Offsets and
// sizes scale with `r`, so passing a smaller radius pulls the highlight towards the centre, as the
// star and planet do.
void Shine(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.36, cy - r * 0.42);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.55);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.32, 0, 2 * M_PI);
    // cairo_restore brings back the transform but not the path, which keeps the squashed and
    // turned shape it was built with. The fill below therefore still draws the oval.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    cairo_new_path(cr);
    Ellipse(cr, cx + r * 0.38, cy + r * 0.38, r * 0.08, r * 0.08);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

// A thin four-pointed glint, tips left, right, up and down.
void Sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_new_path(cr);
    StarPath(cr, cx, cy, r, r * 0.22, 4, M_PI / 2);
    c.Use(cr);
    cairo_fill(cr);
}

// --- balls ---

// The part of a ball that the game tints ("default"'s own sprite), drawn in `tint`.
void BallBody(cairo_t* cr, const std::string& id, double cx, double cy, double r,
              const Color& tint) {
    // The id picks the shape; one without its own branch, such as "basic" or "fire", becomes a
    // plain sphere. The same ids are matched in BallDecoration, and the two must agree on radii so
    // that the layers meet.
    if (id == "bubble") {
        cairo_new_path(cr);
        Ellipse(cr, cx, cy, r, r);
        // The body is see-through, from alpha 0.18 near the middle to 0.55 at the rim, so what
        // lies behind the bubble shows.
        RadialFill(cr, cx, cy, r * 0.2, r, tint.Alpha(0.18), tint.Alpha(0.55));
        cairo_new_path(cr);
        Ellipse(cr, cx, cy, r * 0.94, r * 0.94);
        tint.Use(cr);
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
    } else if (id == "ice") {
        cairo_new_path(cr);
        // Corners lie at 30, 90, 150 degrees and so on, which puts a point at the top and the
        // bottom. The first line_to acts as a move_to because the path was just cleared.
        for (int k = 0; k < 6; ++k) {
            double a = M_PI / 6 + k * M_PI / 3;
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        cairo_close_path(cr);
        ShadedFill(cr, cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r),
                   tint.Lighter(0.3), tint.Mix(Color{0, 0, 0, 1}, 0.35), tint, r * 0.09);
    } else if (id == "star") {
        cairo_new_path(cr);
        StarPath(cr, cx, cy + r * 0.06, r * 1.08, r * 1.08 * 0.5);
        ShadedFill(cr, cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r),
                   tint.Lighter(0.25), tint.Mix(Color{0, 0, 0, 1}, 0.35), tint, r * 0.09);
    } else if (id == "rainbow") {
        cairo_new_path(cr);
        // Only a ring: the stroke spans 0.85 r to 1.01 r, and the coloured disc from
        // BallDecoration fills up to 0.86 r, so the two overlap slightly and leave no gap.
        Ellipse(cr, cx, cy, r * 0.93, r * 0.93);
        tint.Use(cr);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
    } else if (id == "planet") {
        // The globe is smaller than the nominal radius, since the ring in BallDecoration circles
        // it at 1.28 r.
        Sphere(cr, cx, cy, r * 0.8, tint, 0.55);
        cairo_save(cr);
        // Clips the stripes to 0.76 r. The globe's outline is 0.072 r wide around 0.8 r, so its
        // inner edge is near 0.764 r and the stripes stay off it.
        Ellipse(cr, cx, cy, r * 0.76, r * 0.76);
        cairo_clip(cr);
        for (double dy : {-0.35, 0.05, 0.42}) {
            cairo_new_path(cr);
            cairo_rectangle(cr, cx - r, cy + dy * r, 2 * r, r * 0.14);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
            cairo_fill(cr);
        }
        // Lifts the clip, which would otherwise cut off whatever is drawn next on this context.
        cairo_restore(cr);
    } else {
        Sphere(cr, cx, cy, r, tint);
    }
}

// What a ball shows over (or under) its body in its own colours; nothing for some balls.
void BallDecoration(cairo_t* cr, const std::string& id, double cx, double cy, double r) {
    // Drawn apart from the body so that a tint on the body leaves these colours alone. Sizes
    // follow the radii used in BallBody, and ids without a branch get just the shine.
    if (id == "bubble") {
        cairo_new_path(cr);
        // Cairo's angles grow clockwise on screen because y points down, so 189 to 261 degrees is
        // an arc at the upper left.
        cairo_arc(cr, cx, cy, r * 0.68, M_PI * 1.05, M_PI * 1.45);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_set_line_width(cr, r * 0.14);
        cairo_stroke(cr);
        cairo_new_path(cr);
        Ellipse(cr, cx + r * 0.42, cy + r * 0.3, r * 0.09, r * 0.09);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
    } else if (id == "ice") {
        cairo_new_path(cr);
        // Three diagonals join opposite corners of the hexagon, stopping at 0.82 r, short of the
        // outline. They share one stroke, so the half-transparent white does not build up where
        // they cross.
        for (int k = 0; k < 3; ++k) {
            double a = M_PI / 6 + k * M_PI / 3;
            cairo_move_to(cr, cx + r * 0.82 * std::cos(a), cy + r * 0.82 * std::sin(a));
            cairo_line_to(cr, cx - r * 0.82 * std::cos(a), cy - r * 0.82 * std::sin(a));
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_set_line_width(cr, r * 0.06);
        cairo_stroke(cr);
        Sparkle(cr, cx - r * 0.35, cy - r * 0.4, r * 0.32, Color{1, 1, 1, 0.95});
    } else if (id == "planet") {
        // The ring's front half crosses the planet; its back half shows only beside it.
        for (bool front : {false, true}) {
            cairo_save(cr);
            if (!front) {
                // The even-odd rule turns a large rectangle with a disc inside it into a clip with
                // a hole. The hole of 0.84 r just covers the globe and its outline, which end near
                // 0.836 r, so the back half of the ring vanishes behind them.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_rectangle(cr, cx - 3 * r, cy - 3 * r, 6 * r, 6 * r);
                Ellipse(cr, cx, cy, r * 0.84, r * 0.84);
                cairo_clip(cr);
            }
            // The inner save holds the flattening transform alone, while the outer one holds the
            // clip. Undoing the transform before the stroke keeps the ring evenly 0.17 r thick;
            // stroked under the 0.3 scale it would thin out at the front and back.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, -0.38);
            cairo_scale(cr, 1, 0.3);
            cairo_new_path(cr);
            // With y pointing down, angles 0 to pi are the lower half of the ellipse, the part
            // that passes in front.
            if (front)
                cairo_arc(cr, 0, 0, r * 1.28, 0, M_PI);
            else
                cairo_arc(cr, 0, 0, r * 1.28, M_PI, 2 * M_PI);
            cairo_restore(cr);
            cairo_set_source_rgba(cr, 1, 0.93, 0.75, 0.95);
            cairo_set_line_width(cr, r * 0.17);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        Shine(cr, cx, cy, r * 0.8);
    } else if (id == "rainbow") {
        static const char* bands[] = {"#ff4d5e", "#ff9a2e", "#ffe14d",
                                      "#3ccf6e", "#3a8dff", "#8a5cf6"};
        cairo_save(cr);
        Ellipse(cr, cx, cy, r * 0.86, r * 0.86);
        cairo_clip(cr);
        for (int k = 0; k < 6; ++k) {
            cairo_new_path(cr);
            // Six bands of 0.2866 r cover the disc's height of 1.72 r. The extra pixel runs under
            // the next band, which is painted over it, so no seam shows between them.
            cairo_rectangle(cr, cx - r, cy - r * 0.86 + k * r * 0.2866, 2 * r, r * 0.2866 + 1);
            Color::Hex(bands[k]).Use(cr);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        Ellipse(cr, cx, cy, r * 0.86, r * 0.86);
        // The clip is still active here. Light at the upper left fading to dark at the far side
        // makes the flat bands look round.
        RadialFill(cr, cx - r * 0.3, cy - r * 0.35, 0, r * 1.1, Color{1, 1, 1, 0.25},
                   Color{0, 0, 0, 0.25});
        cairo_restore(cr);
        Shine(cr, cx, cy, r * 0.86);
    } else if (id == "star") {
        Shine(cr, cx, cy, r * 0.7);
    } else {
        Shine(cr, cx, cy, r);
    }
}

// The fire ball's flames, trailing below the ball (the ball turns its top along its way).
void FireTail(cairo_t* cr, double cx, double cy, double r) {
    // Lengths and half-widths are in units of the ball's radius. The side tongues reach 0.45 +
    // 0.55 = 1 r from the centre, exactly the ball's width.
    struct Tongue {
        double dx, len, w;
        const char* outer;
        const char* inner;
    };
    const Tongue tongues[] = {{-0.45, 2.1, 0.55, "#ff4d1a", "#ffb02e"},
                              {0.45, 2.0, 0.55, "#ff4d1a", "#ffb02e"},
                              {0.0, 2.9, 0.8, "#ff6a00", "#ffe14d"}};
    // Later tongues cover earlier ones, so the long middle one comes last. Within a tongue the
    // outer flame goes first and the inner one, 0.55 times its size, on top.
    for (const Tongue& t : tongues) {
        for (bool inner : {false, true}) {
            double k = inner ? 0.55 : 1.0;
            double x0 = cx + t.dx * r, w = t.w * r * k, len = t.len * r * k;
            cairo_new_path(cr);
            // Each flame starts level with the ball's centre, so its flat top disappears once the
            // body is drawn over it. At r = 45 the longest tip lies 2.9 * 45 = 130.5 px below that
            // centre.
            cairo_move_to(cr, x0 - w, cy);
            cairo_curve_to(cr, x0 - w, cy + len * 0.5, x0 - w * 0.2, cy + len * 0.8, x0, cy + len);
            cairo_curve_to(cr, x0 + w * 0.2, cy + len * 0.8, x0 + w, cy + len * 0.5, x0 + w, cy);
            cairo_close_path(cr);
            Color::Hex(inner ? t.inner : t.outer).Alpha(inner ? 1 : 0.92).Use(cr);
            cairo_fill(cr);
        }
    }
}

// The painter runs before this returns, so it may capture the caller's locals by reference. Each
// call makes its own canvas, which means a painter starts with an empty path and a default state.
std::shared_ptr<Canvas> BallPart(int w, int h, const std::function<void(cairo_t*)>& draw) {
    auto c = std::make_shared<Canvas>(w, h);
    draw(c->cr());
    return c;
}

// --- level icons ---

// Centripetal Catmull-Rom through the knots, as the game's splines draw them.
std::vector<Point> Curve(const std::vector<Point>& knots, bool closed) {
    // Returns a polyline of 24 points per segment plus the end point: four knots give 97 points
    // when closed and 73 when open. Fewer than two knots come back unchanged.
    std::vector<Point> out;
    const int n = static_cast<int>(knots.size());
    if (n < 2) return knots;
    // Supplies the neighbours a segment needs beyond the ends. A closed curve wraps around, with +
    // n making negative indices valid: for n = 4, -1 becomes 3. An open one mirrors the second
    // knot through the first, so (0,0), (1,0) yields (-1,0), and likewise at the far end.
    auto at = [&](int i) {
        if (closed) return knots[static_cast<size_t>((i % n + n) % n)];
        if (i < 0) {
            return Point{2 * knots[0].first - knots[1].first,
                         2 * knots[0].second - knots[1].second};
        }
        if (i >= n) {
            return Point{2 * knots[static_cast<size_t>(n - 1)].first -
                             knots[static_cast<size_t>(n - 2)].first,
                         2 * knots[static_cast<size_t>(n - 1)].second -
                             knots[static_cast<size_t>(n - 2)].second};
        }
        return knots[static_cast<size_t>(i)];
    };
    // A closed curve has one more segment, from the last knot back to the first.
    const int segments = closed ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        Point p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
        // The square root of the distance is what makes the spline centripetal. The small addend
        // keeps the knot times apart when two knots coincide, since lerp divides by their
        // difference.
        auto dist = [](Point a, Point b) {
            return std::pow(std::hypot(a.first - b.first, a.second - b.second), 0.5) + 1e-6;
        };
        double t0 = 0, t1 = t0 + dist(p0, p1), t2 = t1 + dist(p1, p2), t3 = t2 + dist(p2, p3);
        // Stops before the segment's end, because the next segment begins at that very knot; the
        // last one is added after the loop.
        for (int k = 0; k < 24; ++k) {
            double t = t1 + (t2 - t1) * k / 24.0;
            auto lerp = [](Point a, Point b, double ta, double tb, double tt) {
                double u = (tt - ta) / (tb - ta);
                return Point{a.first + (b.first - a.first) * u,
                             a.second + (b.second - a.second) * u};
            };
            // Three rounds of interpolation, from four points to three to two to one. At t = t1
            // the result is exactly p1, so the curve passes through its knots.
            Point a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t),
                  a3 = lerp(p2, p3, t2, t3, t);
            Point b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
            out.push_back(lerp(b1, b2, t1, t2, t));
        }
    }
    out.push_back(closed ? knots[0] : knots.back());
    return out;
}

// What LevelIcon needs of an orbit. A closed curve repeats its first point at the end; `start` is
// where the marker goes and need not lie on the curve.
struct IconOrbit {
    std::vector<Point> curve;  // world units
    Point start;
    bool closed = true;
};

// Falls back when the value is no array, is too short or holds something other than a number
// there. That lets a missing position read as 0 and a missing scale as 1.
double Number(const nlohmann::json& v, size_t i, double fallback) {
    return v.is_array() && v.size() > i && v[i].is_number() ? v[i].get<double>() : fallback;
}

// The orbits of a level template, in world units (position, rotation and uniform scale of
// each orbit applied to its knots).
std::vector<IconOrbit> ReadLevel(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Parsing with exceptions turned off gives a discarded value on bad JSON. A file that cannot
    // be opened ends up the same way, so both lead to the error below, which names the file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw std::runtime_error(fmt::format("{0}: not a prefab file", file.string()));
    std::vector<IconOrbit> orbits;
    for (const auto& child : doc.value("children", nlohmann::json::array())) {
        // Stays null unless a SplineContainer is found, and that is how children that are not
        // orbits get skipped. If a child has several, the last one counts.
        nlohmann::json spline;
        for (const auto& c : child.value("components", nlohmann::json::array()))
            if (c.is_object() && c.value("type", "") == "SplineContainer") spline = c;
        if (spline.is_null()) continue;
        const auto pos = child.value("position", nlohmann::json::array());
        const auto scl = child.value("scale", nlohmann::json::array());
        const double px = Number(pos, 0, 0), py = Number(pos, 1, 0), sx = Number(scl, 0, 1),
                     sy = Number(scl, 1, 1);
        const double rot = child.value("rotation", 0.0) * M_PI / 180;
        // Scales, then rotates, then moves; another order would give other points. With position
        // (1,0), rotation 90 and scale 2, the knot (1,0) becomes (2,0), then (0,2), then (1,2).
        auto world = [&](double x, double y) {
            x *= sx;
            y *= sy;
            return Point{px + x * std::cos(rot) - y * std::sin(rot),
                         py + x * std::sin(rot) + y * std::cos(rot)};
        };
        std::vector<Point> knots;
        for (const auto& k : spline.value("knots", nlohmann::json::array()))
            knots.push_back(world(Number(k, 0, 0), Number(k, 1, 0)));
        IconOrbit o;
        o.closed = spline.value("closed", true);
        o.curve = Curve(knots, o.closed);
        // The default start is the first knot, or the orbit's own position when it has no knots.
        o.start = o.curve.empty() ? Point{px, py} : o.curve.front();
        for (const auto& part : child.value("children", nlohmann::json::array())) {
            if (part.value("name", "") != "pointStart") continue;
            const auto p = part.value("position", nlohmann::json::array());
            // The marker's position is relative to its orbit, so it goes through the same
            // transform as the knots.
            o.start = world(Number(p, 0, 0), Number(p, 1, 0));
        }
        orbits.push_back(std::move(o));
    }
    if (orbits.empty()) throw std::runtime_error(fmt::format("{0}: holds no orbit", file.string()));
    return orbits;
}

constexpr int kLevelIcon = 240;

// Paints in layers: card, curves, start markers, border. One scale and offset serve the whole
// level, so orbits keep their relative sizes and places.
std::shared_ptr<Canvas> LevelIcon(const std::vector<IconOrbit>& orbits) {
    auto icon = std::make_shared<Canvas>(kLevelIcon, kLevelIcon);
    cairo_t* cr = icon->cr();
    const double S = kLevelIcon;
    // The card: a night-blue disc of light on a rounded square.
    cairo_new_path(cr);
    RoundedRect(cr, 6, 6, S - 12, S - 12, 40);
    RadialFill(cr, S / 2, S / 2, 10, S * 0.7, Color::Hex("#3b2a8a"), Color::Hex("#140c33"));
    // Fit the orbits into the card (y up in the world, down in the picture).
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& o : orbits)
        for (const auto& [x, y] : o.curve) {
            // Starts from an inverted box that the first point replaces. Only curve points count,
            // so a start marker away from its curve does not widen the fit.
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    // The lower limit avoids a division by zero when the points coincide.
    const double span = std::max({x1 - x0, y1 - y0, 1e-3});
    // Scales the longer side to 176 px, leaving 32 px on each side of it, and centres the box. For
    // x from -3 to 5 as the longer side, k = 176 / 8 = 22 and ox = 120 - 22 = 98, so the ends land
    // at 32 and 208.
    const double k = (S - 64) / span, ox = S / 2 - (x0 + x1) / 2 * k,
                 oy = S / 2 + (y0 + y1) / 2 * k;
    auto px = [&](const Point& p) { return Point{ox + p.first * k, oy - p.second * k}; };
    for (size_t i = 0; i < orbits.size(); ++i) {
        const Color c = Palette()[i % Palette().size()].Lighter(0.25);
        cairo_new_path(cr);
        for (const auto& p : orbits[i].curve) {
            auto [x, y] = px(p);
            cairo_line_to(cr, x, y);
        }
        if (orbits[i].closed) cairo_close_path(cr);
        // A dark 9 px line under the 5 px coloured one leaves a 2 px edge on both sides, which
        // separates orbits where they cross. The path has to survive the first stroke.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, 9);
        cairo_stroke_preserve(cr);
        c.Use(cr);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // A second loop, so that no orbit's line runs over another orbit's marker.
    for (size_t i = 0; i < orbits.size(); ++i) {
        auto [x, y] = px(orbits[i].start);
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, x, y, 9, 9); },
            Palette()[i % Palette().size()].Lighter(0.1),
            Ink{3, 0.1, 0, 0, 0.3, false, Color::Hex("#ffffff")});
    }
    cairo_new_path(cr);
    RoundedRect(cr, 6, 6, S - 12, S - 12, 40);
    Color::Hex("#a99cff").Use(cr);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return icon;
}

}  // namespace

// The order matters: LooperBallFiles picks an icon's colour by the position here, so inserting an
// id shifts the colours of those after it. The ids also name the sprites and select the branches
// in BallBody and BallDecoration.
const std::vector<std::string>& LooperBallIds() {
    static const std::vector<std::string> ids = {"basic",  "bubble", "fire",   "ice",
                                                 "planet", "star",   "rainbow"};
    return ids;
}

// Builds two sheets and merges their files into one map. The different path prefixes keep their
// names apart, which matters because map insert leaves an existing key as it is.
std::map<std::string, std::vector<uint8_t>> LooperOrbitAndUiFiles() {
    std::map<std::string, std::vector<uint8_t>> files;
    {
        SheetBuilder orbit;
        orbit.AddWhole("circle",
                       BallPart(128, 128, [](cairo_t* cr) { WhiteRing(cr, 64, 50, 0.22, 1, 11); }));
        orbit.AddWhole("arrow", BallPart(72, 72, [](cairo_t* cr) {
                           cairo_move_to(cr, 20, 14);
                           cairo_line_to(cr, 52, 36);
                           cairo_line_to(cr, 20, 58);
                           cairo_set_source_rgba(cr, 1, 1, 1, 1);
                           cairo_set_line_width(cr, 14);
                           cairo_stroke(cr);
                       }));
        orbit.AddWhole("effect", BallPart(256, 256, [](cairo_t* cr) {
                           Glow(cr, 128, 128, 126, Color{1, 1, 1, 1}, 0.75);
                           cairo_new_path(cr);
                           Ellipse(cr, 128, 128, 84, 84);
                           cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
                           cairo_set_line_width(cr, 5);
                           cairo_stroke(cr);
                       }));
        // Uses the balls' pixels per unit, so orbit sprites and balls keep their relative size;
        // the UI sheet below passes 100 instead.
        auto sheet = orbit.Build(1024, kBallPpu).Files("MiniGameLooper/Orbit");
        files.insert(sheet.begin(), sheet.end());
    }
    {
        SheetBuilder ui;
        ui.AddWhole("node_ring",
                    BallPart(96, 96, [](cairo_t* cr) { WhiteRing(cr, 48, 38, 0.14, 0.85, 7); }));
        ui.AddWhole("node_dot", BallPart(96, 96, [](cairo_t* cr) {
                        Sphere(cr, 48, 48, 36, Color{1, 1, 1, 1}, 0.7);
                        Shine(cr, 48, 48, 36);
                    }));
        // The guide's touch: a fingertip spot in ripples.
        ui.AddWhole("tap", BallPart(300, 300, [](cairo_t* cr) {
                        // Ripples weaken outwards: radii 78, 110 and 142, alphas 0.85, 0.6 and
                        // 0.35, widths 9, 7 and 5. The last ends at 144.5 px, inside the 150 px
                        // half of the canvas.
                        for (int k = 0; k < 3; ++k) {
                            const double rr = 78 + k * 32;
                            cairo_new_path(cr);
                            Ellipse(cr, 150, 150, rr, rr);
                            cairo_set_source_rgba(cr, 1, 0.86, 0.3, 0.85 - k * 0.25);
                            cairo_set_line_width(cr, 9 - k * 2);
                            cairo_stroke(cr);
                        }
                        Glow(cr, 150, 150, 70, Color::Hex("#ffd23f"), 0.7);
                        Toon(
                            cr, [](cairo_t* c) { Ellipse(c, 150, 150, 46, 46); },
                            Color::Hex("#ffffff"),
                            Ink{7, 0.14, 6, 8, 0.0, false, Color::Hex("#3a1070")});
                    }));
        ui.AddWhole("star", BallPart(128, 128, [](cairo_t* cr) {
                        Toon(
                            cr, [](cairo_t* c) { StarPath(c, 64, 68, 58, 58 * 0.48); },
                            Color::Hex("#ffd23f"),
                            Ink{6, 0.16, 7, 9, 0.35, false, Color::Hex("#8a4b00")});
                    }));
        // The chosen item's frame, 9-sliced.
        ui.AddWhole("frame_selected",
                    BallPart(160, 160,
                             [](cairo_t* cr) {
                                 // The rounded corners end at 8 + 40 = 48 px, within the 56 px
                                 // borders given below, so stretching affects just the straight
                                 // middle. The soft 16 px stroke reaches 8 px outwards, exactly to
                                 // the canvas edge.
                                 RoundedRect(cr, 8, 8, 144, 144, 40);
                                 cairo_set_source_rgba(cr, 1, 0.82, 0.25, 0.35);
                                 cairo_set_line_width(cr, 16);
                                 cairo_stroke_preserve(cr);
                                 Color::Hex("#ffd23f").Use(cr);
                                 cairo_set_line_width(cr, 8);
                                 cairo_stroke(cr);
                             }),
                    0.5, 0.5, {56, 56, 56, 56});
        // The result pictures: two balls bumping; three balls riding a loop.
        ui.AddWhole("crash", BallPart(460, 300, [](cairo_t* cr) {
                        // Painted back to front: glow, burst, balls, then the impact strokes,
                        // which run from 110 to 140 px around the middle.
                        Glow(cr, 230, 150, 150, Color::Hex("#ffd23f"), 0.6);
                        Toon(
                            cr, [](cairo_t* c) { StarPath(c, 230, 150, 92, 92 * 0.5, 9); },
                            Color::Hex("#ffe14d"),
                            Ink{6, 0.12, 6, 8, 0.2, false, Color::Hex("#5a3a00")});
                        Sphere(cr, 130, 168, 78, Color::Hex("#3a8dff"));
                        Shine(cr, 130, 168, 78);
                        Sphere(cr, 330, 132, 78, Color::Hex("#ff5fa8"));
                        Shine(cr, 330, 132, 78);
                        for (double a : {-2.4, -1.6, 0.8, 1.7}) {
                            Line(cr, 230 + 110 * std::cos(a), 150 + 110 * std::sin(a),
                                 230 + 140 * std::cos(a), 150 + 140 * std::sin(a), 10,
                                 Color::Hex("#ffffff"));
                        }
                    }));
        ui.AddWhole("win", BallPart(460, 300, [](cairo_t* cr) {
                        Glow(cr, 230, 150, 170, Color::Hex("#8a5cf6"), 0.6);
                        cairo_new_path(cr);
                        Ellipse(cr, 230, 150, 170, 100);
                        cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.95);
                        cairo_set_line_width(cr, 10);
                        cairo_stroke(cr);
                        const char* colours[] = {"#3ccf6e", "#3a8dff", "#ff5fa8"};
                        for (int k = 0; k < 3; ++k) {
                            // Steps of 2.1 radians are close to a third of a turn, so the balls
                            // spread around the loop. The same 170 by 100 ellipse is used for
                            // both, which puts their centres on the line.
                            const double a = -0.6 + k * 2.1;
                            const double x = 230 + 170 * std::cos(a), y = 150 + 100 * std::sin(a);
                            Sphere(cr, x, y, 40, Color::Hex(colours[k]));
                            Shine(cr, x, y, 40);
                        }
                        Sparkle(cr, 230, 150, 46, Color::Hex("#ffe14d"));
                        Sparkle(cr, 70, 40, 22, Color{1, 1, 1, 0.9});
                        Sparkle(cr, 410, 262, 18, Color{1, 1, 1, 0.9});
                    }));
        auto sheet = ui.Build(1024, 100).Files("MiniGameLooper/UI");
        files.insert(sheet.begin(), sheet.end());
    }
    return files;
}

// Makes one sheet of game sprites and one of chooser icons. In the game sheet a ball is split into
// a white body and a separate `_decor`, while an icon has both merged in colour. The flames' pivot
// counts from the bottom: a centre 60 px below the top of a 240 px picture is (240 - 60) / 240 =
// 0.75.
std::map<std::string, std::vector<uint8_t>> LooperBallFiles() {
    std::map<std::string, std::vector<uint8_t>> files;
    const Color white{1, 1, 1, 1};
    const double r = kBallRadius;
    SheetBuilder balls;
    SheetBuilder icons;
    for (size_t i = 0; i < LooperBallIds().size(); ++i) {
        const std::string& id = LooperBallIds()[i];
        balls.AddWhole(
            id, BallPart(120, 120, [&](cairo_t* cr) { BallBody(cr, id, 60, 60, r, white); }));
        // The ring sticks out sideways, so this canvas is wider. The centre moves to x = 90 to
        // stay in the middle, in line with the body's own 120 px canvas.
        if (id == "planet") {
            balls.AddWhole(id + "_decor", BallPart(180, 120, [&](cairo_t* cr) {
                               BallDecoration(cr, id, 90, 60, r);
                           }));
        } else {
            balls.AddWhole(id + "_decor", BallPart(120, 120, [&](cairo_t* cr) {
                               BallDecoration(cr, id, 60, 60, r);
                           }));
        }
        // Chooser icons: the ball in one of the palette's colours, large, with a soft shadow.
        const Color tint = id == "rainbow" ? white : Palette()[i % Palette().size()].Lighter(0.1);
        icons.AddWhole(id, BallPart(220, 220, [&](cairo_t* cr) {
                           const double R = 70;
                           cairo_new_path(cr);
                           Ellipse(cr, 112, 184, 62, 14);
                           cairo_set_source_rgba(cr, 0.05, 0.02, 0.12, 0.35);
                           cairo_fill(cr);
                           if (id == "fire") {
                               cairo_save(cr);
                               cairo_translate(cr, 110, 104);
                               // Turns the downward tail by 135 degrees so it trails to the upper
                               // left. With a radius of 42 the longest flame is about 122 px and
                               // its tip lands near (24, 18), still on the canvas.
                               cairo_rotate(cr, M_PI * 0.75);
                               FireTail(cr, 0, 0, R * 0.6);
                               cairo_restore(cr);
                           }
                           // The rainbow's coloured disc goes under its body, whose ring then
                           // covers the disc's edge. Other balls take their decoration on top, as
                           // a filled body would hide it.
                           if (id == "rainbow") BallDecoration(cr, id, 110, 104, R);
                           BallBody(cr, id, 110, 104, R, tint);
                           if (id != "rainbow") BallDecoration(cr, id, 110, 104, R);
                       }));
    }
    // The fire ball's flames: the ball's centre is 60 px below the top edge (the pivot).
    balls.AddWhole("fire_tail", BallPart(120, 240, [&](cairo_t* cr) { FireTail(cr, 60, 60, r); }),
                   0.5, 0.75);
    balls.AddWhole("glow", BallPart(256, 256, [](cairo_t* cr) {
                       Glow(cr, 128, 128, 126, Color{1, 1, 1, 1}, 0.9);
                       Sparkle(cr, 128, 128, 70, Color{1, 1, 1, 0.8});
                   }));
    // Mixes less black into the rim than the basic ball does, so this sphere looks brighter
    // towards its edge.
    balls.AddWhole("core", BallPart(120, 120, [&](cairo_t* cr) {
                       Sphere(cr, 60, 60, r, white, 0.8);
                       Shine(cr, 60, 60, r);
                   }));
    balls.AddWhole("spark", BallPart(48, 48, [](cairo_t* cr) {
                       Sparkle(cr, 24, 24, 22, Color{1, 1, 1, 1});
                   }));
    auto sheet = balls.Build(1024, kBallPpu).Files("MiniGameLooper/Balls");
    files.insert(sheet.begin(), sheet.end());
    auto iconSheet = icons.Build(1024, 100).Files("MiniGameLooper/BallIcons");
    files.insert(iconSheet.begin(), iconSheet.end());
    return files;
}

// Gives an empty map when the source directory is not set, the levels folder does not exist or it
// holds no prefab, so levels are optional. A prefab that cannot be read throws from ReadLevel and
// no icons are returned.
std::map<std::string, std::vector<uint8_t>> LooperLevelIconFiles(const std::string& sourceDir) {
    if (sourceDir.empty()) return {};
    const std::filesystem::path folder =
        std::filesystem::path(sourceDir) / "MiniGameLooper" / "Levels";
    if (!std::filesystem::is_directory(folder)) return {};
    std::vector<std::filesystem::path> levels;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".prefab") levels.push_back(entry.path());
    // A directory iterator promises no order; sorting keeps the sequence of icons in the sheet
    // from depending on the file system.
    std::sort(levels.begin(), levels.end());
    SheetBuilder icons;
    for (const auto& file : levels)
        icons.AddWhole(file.stem().string(), LevelIcon(ReadLevel(file)));
    if (levels.empty()) return {};
    return icons.Build(2048, 100).Files("MiniGameLooper/Icons");
}

std::vector<uint8_t> LooperBackgroundPng() {
    constexpr int W = 1080, H = 2520;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    // One generator feeds the rest of the picture in sequence, so adding, removing or moving a
    // draw changes what comes after it.
    Rng rng("LooperBackground", 1);
    cairo_rectangle(cr, 0, 0, W, H);
    LinearSource(cr, 0, 0, 0, H,
                 {{0, {0.05, 0.03, 0.15}}, {0.5, {0.12, 0.06, 0.29}}, {1, {0.04, 0.02, 0.12}}});
    cairo_fill(cr);
    // The play area's centre (world y = 0.4) glows; rings spread from it like sound.
    const double cx = W / 2.0, cy = H / 2.0 - 101;
    // The centre is (540, 1159). Raising it 101 px for 0.4 world units corresponds to about 252 px
    // per unit.
    Glow(cr, cx, cy, 980, Color::Hex("#6a3cf0"), 0.38);
    Glow(cr, 180, 420, 420, Color::Hex("#ff4fd8"), 0.14);
    Glow(cr, 930, 2150, 460, Color::Hex("#3fb8ff"), 0.14);
    // Radii run from 170 to 1130 px while alpha falls from 0.085 to 0.037. From the fifth ring
    // (650 px) on, the sides run off the 1080 px wide picture. Dashes lengthen with the radius,
    // and a random offset keeps their gaps from lining up.
    for (int k = 0; k < 9; ++k) {
        const double rr = 170 + k * 120;
        cairo_new_path(cr);
        Ellipse(cr, cx, cy, rr, rr);
        const double dash[] = {18.0 + k * 4, 22.0 + k * 5};
        cairo_set_dash(cr, dash, 2, rng.Range(0, 40));
        cairo_set_source_rgba(cr, 0.8, 0.75, 1, 0.085 - k * 0.006);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The dash pattern stays set on the context, so later strokes would come out dashed without
    // this.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int k = 0; k < 320; ++k) {
        const double x = rng.Range(0, W), y = rng.Range(0, H), s = rng.Range(1.0, 3.6);
        cairo_new_path(cr);
        Ellipse(cr, x, y, s, s);
        cairo_set_source_rgba(cr, 1, 1, 1, rng.Range(0.15, 0.7));
        cairo_fill(cr);
    }
    for (int k = 0; k < 14; ++k) {
        const double x = rng.Range(60, W - 60), y = rng.Range(80, H - 80);
        Sparkle(cr, x, y, rng.Range(8, 18), Color{1, 0.95, 0.85, rng.Range(0.35, 0.7)});
    }
    // Faint notes drifting around the rings.
    for (int k = 0; k < 10; ++k) {
        // Placed by angle and distance from the rings' centre. Distances go beyond the half width
        // of 540 px, so some notes can fall outside the picture and fewer than ten may show.
        const double a = rng.Range(0, 2 * M_PI), rr = rng.Range(560, 1150);
        Glyph(cr, "music", cx + rr * std::cos(a), cy + rr * std::sin(a), rng.Range(60, 110),
              Color{1, 1, 1, 0.06});
    }
    return canvas.Png();
}

// Drawing happens when a job runs, not here. The jobs hold `out` by reference, so it must outlive
// them, whereas `sourceDir` is copied because the caller's string may be gone by then.
void AddLooperJobs(const std::string& sourceDir, Output& out, std::vector<Job>& jobs) {
    jobs.push_back({"looper background",
                    [&out] { out.Write("MiniGameLooper/Background.png", LooperBackgroundPng()); }});
    jobs.push_back({"looper balls", [&out] { out.WriteAll(LooperBallFiles()); }});
    jobs.push_back({"looper orbit and ui", [&out] { out.WriteAll(LooperOrbitAndUiFiles()); }});
    jobs.push_back({"looper level icons",
                    [&out, sourceDir] { out.WriteAll(LooperLevelIconFiles(sourceDir)); }});
}

}  // namespace contentgen::art
