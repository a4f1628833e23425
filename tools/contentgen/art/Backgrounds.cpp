/*
 * Paints eight stage scenes with cairo, from back to front, and makes small rounded icons from the
 * same drawings. DrawBackground picks a scene by name and hands it a random generator built from
 * that name; the scenes share helpers for gradients, stars, clouds and floors in perspective.
 * Since later shapes cover earlier ones and a random draw shifts the draws after it, moving or
 * adding a step can change the rest of a picture.
 */
#include "tools/contentgen/art/Backgrounds.h"

#include <cmath>
#include <stdexcept>

#include "tools/contentgen/art/Glyphs.h"
#include "tools/contentgen/art/Sheet.h"
#include "tools/contentgen/core/Random.h"

namespace contentgen::art {

namespace {

// Doubles, so that divisions such as k * W / 6 keep their fraction. y grows downward and F is the
// horizon line where the floor begins. Many shapes write 1080 or 540 instead of W and W / 2, so a
// new width means changing those too.
constexpr double W = kBackgroundW, H = kBackgroundH, F = kFloorTop;

// Fills the strip from y0 to y1 with a top-to-bottom gradient; a stop at 0 lies on y0 and one at 1
// on y1. Without x0 and x1 the strip spans the whole width.
void Vertical(cairo_t* cr, double y0, double y1,
              std::initializer_list<std::pair<double, const char*>> stops, double x0 = 0,
              double x1 = W) {
    std::vector<Stop> colours;
    for (const auto& [at, hex] : stops) colours.push_back({at, Color::Hex(hex)});
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    LinearSource(cr, 0, y0, 0, y1, colours);
    cairo_fill(cr);
}

void Stars(cairo_t* cr, Rng& rng, int n, double y1, double maxR = 3.5) {
    for (int k = 0; k < n; ++k) {
        double x = rng.Range(0, W), y = rng.Range(0, y1), r = rng.Range(1.0, maxR);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 0.95, rng.Range(0.4, 1.0));
        cairo_fill(cr);
        // Only the largest stars get a halo: with the default maxR of 3.5 that means a radius
        // above 2.8.
        if (r > maxR * 0.8) Glow(cr, x, y, r * 5, Color::Hex("#ffffff"), 0.3);
    }
}

// Offsets and radii all scale with s around (x, y). At s = 1 the cloud reaches from x - 140 to x +
// 146 and from y - 80 to y + 52.
void Cloud(cairo_t* cr, double x, double y, double s, const Color& c) {
    Toon(
        cr,
        [&](cairo_t* cc) {
            Ellipse(cc, x, y, 90 * s, 50 * s);
            Ellipse(cc, x - 80 * s, y + 14 * s, 60 * s, 36 * s);
            Ellipse(cc, x + 80 * s, y + 12 * s, 66 * s, 40 * s);
            Ellipse(cc, x + 20 * s, y - 34 * s, 60 * s, 46 * s);
        },
        c, Ink{0, 0.08, 10, 14, 0, true, {}});
}

// A floor in perspective: rows of planks or tiles converging toward (W/2, vanishY).
void PerspectiveFloor(cairo_t* cr, double top, const Color& a, const Color& b, int columns,
                      int rows, bool tiles, double vanishY) {
    // With rows = 1 each column becomes one unbroken plank from the horizon to the bottom edge,
    // which is how the wooden floors are made.
    double vx = W / 2;
    for (int r = 0; r < rows; ++r) {
        // Rows get taller toward the viewer.
        double t0 = std::pow(static_cast<double>(r) / rows, 1.6),
               t1 = std::pow(static_cast<double>(r + 1) / rows, 1.6);
        // The power makes far rows thin: with 9 rows the first takes about 3% of the floor's
        // height and the last about 17%. Each row ends exactly where the next begins, so no gap
        // opens.
        double y0 = top + (H - top) * t0, y1 = top + (H - top) * t1;
        for (int c = 0; c < columns; ++c) {
            auto xAt = [&](double y, double col) {
                // Spread is 0 at vanishY and 1 at the bottom edge, where the floor is 2.2 times
                // the canvas width (x from -648 to 1728 for 1080). vanishY must lie above `top`,
                // or the columns would cross over. The higher it lies, the less the columns
                // converge.
                double spread = (y - vanishY) / (H - vanishY);
                return vx + (col / columns - 0.5) * W * 2.2 * spread;
            };
            cairo_move_to(cr, xAt(y0, c), y0);
            cairo_line_to(cr, xAt(y0, c + 1), y0);
            cairo_line_to(cr, xAt(y1, c + 1), y1);
            cairo_line_to(cr, xAt(y1, c), y1);
            cairo_close_path(cr);
            // Tiles alternate by row and column, as on a chessboard; planks alternate by column
            // alone, so a colour runs the full depth.
            bool alt = tiles ? ((r + c) % 2 == 0) : (c % 2 == 0);
            (alt ? a : b).Use(cr);
            cairo_fill(cr);
        }
    }
}

void FloorShade(cairo_t* cr, double top) {
    // Darker toward the viewer's feet and under the horizon, for depth.
    const Color black{0, 0, 0, 1};
    // Covers whatever is already drawn below `top`, props included, so every scene calls this
    // last. The black fades from 25% at the horizon to nothing at 15% of the depth, then rises to
    // 30% at the bottom.
    cairo_rectangle(cr, 0, top, W, H - top);
    LinearSource(cr, 0, top, 0, H,
                 {{0, black.Alpha(0.25)},
                  {0.15, black.Alpha(0.0)},
                  {0.8, black.Alpha(0.05)},
                  {1, black.Alpha(0.3)}});
    cairo_fill(cr);
}

// The sky, moon, hills and bats come first, then the ground covers what hangs below F, and the
// tombstones and fog go on top.
void Cemetery(cairo_t* cr, Rng& rng) {
    Vertical(cr, 0, F, {{0, "#1c1538"}, {0.6, "#4a3580"}, {1, "#8a6fbf"}});
    Stars(cr, rng, 120, F * 0.7);
    Glow(cr, 760, 520, 360, Color::Hex("#fff4c2"), 0.35);
    Toon(
        cr, [](cairo_t* c) { Ellipse(c, 760, 520, 150, 150); }, Color::Hex("#fff1b8"),
        Ink{0, 0.1, -20, -20, 0.6, true, {}});
    for (auto [x, y, r] :
         {std::tuple{720.0, 480.0, 26.0}, {800.0, 580.0, 18.0}, {790.0, 460.0, 12.0}}) {
        // The craters need no clip because they lie well inside the moon: the farthest reaches
        // about 90 px from its centre, and the moon's radius is 150.
        Ellipse(cr, x, y, r, r);
        Color::Hex("#eedc9c").Use(cr);
        cairo_fill(cr);
    }
    // Hills and bare trees as silhouettes.
    cairo_move_to(cr, 0, F - 160);
    cairo_curve_to(cr, 300, F - 320, 600, F - 120, 1080, F - 260);
    // The hill runs 10 px below the horizon so that no sky shows at the joint; the ground painted
    // later hides the excess.
    cairo_line_to(cr, 1080, F + 10);
    cairo_line_to(cr, 0, F + 10);
    cairo_close_path(cr);
    Color::Hex("#2b2150").Use(cr);
    cairo_fill(cr);
    for (double tx : {150.0, 930.0}) {
        // The save and restore keep the round line cap and the thick line widths from leaking into
        // later strokes.
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Color::Hex("#1a1430").Use(cr);
        cairo_set_line_width(cr, 38);
        cairo_move_to(cr, tx, F);
        cairo_line_to(cr, tx + 10, F - 420);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 16);
        for (int k = 0; k < 6; ++k) {
            // Even branches go right and odd ones left. They leave the trunk from F - 200 up to F
            // - 400, just below its top at F - 420.
            double y = F - 200 - k * 40, dir = k % 2 == 0 ? 1 : -1;
            cairo_move_to(cr, tx + 8, y);
            cairo_curve_to(cr, tx + dir * 60, y - 30, tx + dir * 110, y - 40, tx + dir * 150,
                           y - 110);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    // Bats.
    for (int k = 0; k < 5; ++k) {
        double x = rng.Range(100, 980), y = rng.Range(200, 900), s = rng.Range(0.6, 1.2);
        cairo_move_to(cr, x, y);
        // Four curves trace the bat from the head along one wing, back under the body and out
        // along the other. The wings mirror each other about x, with tips 64 * s to each side.
        cairo_curve_to(cr, x - 20 * s, y - 24 * s, x - 50 * s, y - 10 * s, x - 64 * s, y - 20 * s);
        cairo_curve_to(cr, x - 50 * s, y + 4 * s, x - 30 * s, y + 4 * s, x, y + 10 * s);
        cairo_curve_to(cr, x + 30 * s, y + 4 * s, x + 50 * s, y + 4 * s, x + 64 * s, y - 20 * s);
        cairo_curve_to(cr, x + 50 * s, y - 10 * s, x + 20 * s, y - 24 * s, x, y);
        Color::Hex("#140f24").Use(cr);
        cairo_fill(cr);
    }
    // Ground, tombstones, fog.
    Vertical(cr, F, H, {{0, "#3c3466"}, {1, "#221c3d"}});
    PerspectiveFloor(cr, F + 40, Color::Hex("#4a4178"), Color::Hex("#40386c"), 8, 9, true, F - 400);
    Ink stone{6, 0.18, 10, 12, 0.3, true, {}};
    for (int k = 0; k < 7; ++k) {
        // Stones stand 150 px apart and shift by up to 30 px, so neighbours stay at least 90 px
        // apart. That equals the width of the largest stone, so they can touch but not overlap.
        double x = 80 + k * 150 + rng.Range(-30, 30), y = F + rng.Range(-10, 40),
               s = rng.Range(0.7, 1.0);
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, x - 45 * s, y);
                cairo_line_to(c, x - 45 * s, y - 90 * s);
                // With y pointing down, the angles from pi to 2 pi run over the top from left to
                // right. The arc starts where the left side ended, so it joins without an extra
                // line.
                cairo_arc(c, x, y - 90 * s, 45 * s, M_PI, 2 * M_PI);
                cairo_line_to(c, x + 45 * s, y);
                cairo_close_path(c);
            },
            Color::Hex("#9a9cb8"), stone);
        Line(cr, x, y - 110 * s, x, y - 60 * s, 8 * s, Color::Hex("#6e7090"));
        Line(cr, x - 18 * s, y - 92 * s, x + 18 * s, y - 92 * s, 8 * s, Color::Hex("#6e7090"));
    }
    // The fog is fully transparent at both ends, so the strip shows no edge, and about a third
    // opaque in the middle at F + 30. It comes after the stones to veil their feet.
    Vertical(cr, F - 160, F + 220, {{0, "#ffffff00"}, {0.5, "#e8e0ff55"}, {1, "#ffffff00"}});
    FloorShade(cr, F);
}

void Beach(cairo_t* cr, Rng& rng) {
    // The sky stops at F - 200 but the sea starts at F - 220, so the sea covers the seam.
    Vertical(cr, 0, F - 200, {{0, "#4fc3ff"}, {1, "#c8f1ff"}});
    Glow(cr, 250, 380, 420, Color::Hex("#fff3a0"), 0.6);
    Toon(
        cr, [](cairo_t* c) { Ellipse(c, 250, 380, 120, 120); }, Color::Hex("#ffe066"),
        Ink{0, 0.0, 0, 0, 0, true, {}});
    for (int k = 0; k < 4; ++k)
        Cloud(cr, rng.Range(100, 1000), rng.Range(150, 800), rng.Range(0.7, 1.3),
              Color::Hex("#ffffff"));
    // The sea with its wave lines.
    Vertical(cr, F - 220, F + 30, {{0, "#2fb6ea"}, {1, "#1a86c9"}});
    for (int k = 0; k < 8; ++k) {
        double y = F - 200 + k * 30;
        cairo_new_path(cr);
        // On an empty path the first cairo_line_to acts as a move, so no separate starting point
        // is needed. Adding k to the phase shifts each wave line against the one above.
        for (double x = 0; x <= W; x += 20) cairo_line_to(cr, x, y + 6 * std::sin(x / 60 + k));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Sand and a wooden deck as the stage.
    Vertical(cr, F, H, {{0, "#ffe7b0"}, {1, "#f0c276"}});
    cairo_new_path(cr);
    // The upper edge of the foam swings 10 px around F, and the shape closes along F + 40, which
    // leaves a pale band where the water meets the sand.
    for (double x = 0; x <= W; x += 30) cairo_line_to(cr, x, F + 10 * std::sin(x / 90));
    cairo_line_to(cr, W, F + 40);
    cairo_line_to(cr, 0, F + 40);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    cairo_save(cr);
    // The planks are drawn down to H and wider than the canvas, so the clip cuts them to the deck:
    // 60 px in from both sides and from F + 260 to H - 160.
    cairo_rectangle(cr, 60, F + 260, W - 120, H - F - 420);
    cairo_clip(cr);
    PerspectiveFloor(cr, F + 260, Color::Hex("#c98a4e"), Color::Hex("#b67a42"), 12, 1, false,
                     F - 600);
    // The clip has to be lifted before the frame is stroked below, or it would cut off the outer
    // half of the 10 px line.
    cairo_restore(cr);
    for (int k = 0; k < 6; ++k)
        Line(cr, 60, F + 300 + k * 140, W - 60, F + 300 + k * 140, 4, Color::Hex("#8f5d30"));
    cairo_rectangle(cr, 60, F + 260, W - 120, H - F - 420);
    cairo_set_source_rgb(cr, 0.45, 0.28, 0.14);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Palms at the sides.
    for (int side : {-1, 1}) {
        double x = side < 0 ? 90 : 990;
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, F + 200);
        // Multiplying by side mirrors the trunk and makes both palms lean inward: the left one
        // runs from x = 90 to 230 and the right one from 990 to 850.
        cairo_curve_to(cr, x + side * -20, F - 200, x + side * -80, F - 500, x + side * -140,
                       F - 760);
        OutlinedStroke(cr, Color::Hex("#a06a3a"), 60, 7);
        cairo_restore(cr);
        // The crown's centre must repeat the end point of the trunk curve; change one and the
        // leaves come loose.
        double tx = x + side * -140, ty = F - 760;
        for (int k = 0; k < 6; ++k) {
            // Six leaves fan out in steps of 36 degrees from -pi (left) over the top to 0 (right).
            double a = -M_PI + k * M_PI / 5;
            Toon(
                cr,
                [&](cairo_t* c) {
                    // Cairo transforms points as they are added, so the leaf keeps its place after
                    // the restore, while the caller gets its matrix back for painting.
                    cairo_save(c);
                    cairo_translate(c, tx, ty);
                    cairo_rotate(c, a);
                    cairo_move_to(c, 0, 0);
                    cairo_curve_to(c, 90, -60, 200, -40, 260, 40);
                    cairo_curve_to(c, 180, 10, 90, 10, 0, 0);
                    cairo_restore(c);
                },
                Color::Hex("#37b24d"), Ink{6, 0.15, 8, 10, 0, true, {}});
        }
    }
    for (int k = 0; k < 4; ++k) {
        double x = rng.Range(80, 1000), y = rng.Range(F + 120, F + 230);
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_new_sub_path(c);
                for (int i = 0; i < 10; ++i) {
                    // Ten points alternate between radius 30 and 12 and give a five-armed star;
                    // starting at -pi / 2 makes the first arm point up.
                    double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? 30 : 12;
                    cairo_line_to(c, x + r * std::cos(a), y + r * std::sin(a));
                }
                cairo_close_path(c);
            },
            Color::Hex("#ff8a5c"), Ink{4, 0.1, 4, 4, 0, true, {}});
    }
    FloorShade(cr, F);
}

void Disco(cairo_t* cr, Rng& rng) {
    Vertical(cr, 0, F, {{0, "#120824"}, {1, "#3a1462"}});
    // Beams from the ball.
    const char* beams[] = {"#ff4fd8", "#4fe3ff", "#ffe14f", "#8a5cff", "#4fff9a"};
    for (int k = 0; k < 10; ++k) {
        // Angles run from 27 to 153 degrees, and with y pointing down all ten beams fall downward.
        // The parts below F are covered by the dance floor painted later.
        double a = M_PI * (0.15 + 0.7 * k / 9.0);
        Color c = Color::Hex(beams[k % 5]);
        cairo_move_to(cr, 540, 420);
        cairo_line_to(cr, 540 + 2600 * std::cos(a - 0.04), 420 + 2600 * std::sin(a - 0.04));
        cairo_line_to(cr, 540 + 2600 * std::cos(a + 0.04), 420 + 2600 * std::sin(a + 0.04));
        cairo_close_path(cr);
        c.Alpha(0.18).Use(cr);
        cairo_fill(cr);
    }
    Line(cr, 540, 0, 540, 280, 8, Color::Hex("#888899"));
    cairo_save(cr);
    // The clip rounds off the square grid of mirrors. The grid spans 384 to 720 in x and so covers
    // the ball, which spans 390 to 690; the 24 px mirrors on a 26 px pitch leave dark joints.
    Ellipse(cr, 540, 420, 150, 150);
    cairo_clip(cr);
    for (int i = -6; i <= 6; ++i) {
        for (int j = -6; j <= 6; ++j) {
            double shade = 0.55 + 0.45 * rng.Uniform();
            cairo_rectangle(cr, 540 + i * 26, 420 + j * 26, 24, 24);
            cairo_set_source_rgb(cr, shade * 0.85, shade * 0.88, shade);
            cairo_fill(cr);
        }
    }
    // Ends the clip to the ball, which would otherwise hide everything drawn after it.
    cairo_restore(cr);
    Glow(cr, 490, 370, 80, Color::Hex("#ffffff"), 0.8);
    // The lit dance floor.
    Vertical(cr, F, H, {{0, "#1a0c30"}, {1, "#0c0618"}});
    const char* tiles[] = {"#ff4fd8", "#4fe3ff", "#ffe14f", "#8a5cff"};
    double vanish = F - 700;
    // Follows the same rule as PerspectiveFloor, but with gaps and a random colour and opacity per
    // tile. Dividing by 8.0 matters: r / 8 in integers would be 0 for every row.
    for (int r = 0; r < 8; ++r) {
        double t0 = std::pow(r / 8.0, 1.5), t1 = std::pow((r + 1) / 8.0, 1.5);
        double y0 = F + (H - F) * t0, y1 = F + (H - F) * t1;
        for (int c = 0; c < 8; ++c) {
            auto xAt = [&](double y, double col) {
                return 540 + (col / 8 - 0.5) * W * 2.2 * (y - vanish) / (H - vanish);
            };
            // Cuts 6% off each side of a tile, and the 4 px above and below do the same for the
            // rows, so the dark floor shows as a grid.
            double inset = 0.06;
            cairo_move_to(cr, xAt(y0, c + inset), y0 + 4);
            cairo_line_to(cr, xAt(y0, c + 1 - inset), y0 + 4);
            cairo_line_to(cr, xAt(y1, c + 1 - inset), y1 - 4);
            cairo_line_to(cr, xAt(y1, c + inset), y1 - 4);
            cairo_close_path(cr);
            Color col = Color::Hex(tiles[(r * 3 + c * 5 + rng.Int(0, 3)) % 4]);
            col.Alpha(0.35 + 0.5 * rng.Uniform()).Use(cr);
            cairo_fill(cr);
        }
    }
    Glow(cr, 540, F + 500, 700, Color::Hex("#ff4fd8"), 0.15);
    Stars(cr, rng, 40, F * 0.9, 2.5);
    FloorShade(cr, F);
}

void UnderSea(cairo_t* cr, Rng& rng) {
    Vertical(cr, 0, H, {{0, "#3fb8e8"}, {0.5, "#1769b0"}, {1, "#0c3566"}});
    for (int k = 0; k < 6; ++k) {
        double x = 100 + k * 180;
        // Each shaft widens from 80 px at the surface to 180 px at its foot. The shafts start 180
        // px apart, so their feet meet without overlapping.
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 80, 0);
        cairo_line_to(cr, x + 300, F + 200);
        cairo_line_to(cr, x + 120, F + 200);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
        cairo_fill(cr);
    }
    // Distant rocks, then the sea floor.
    cairo_move_to(cr, 0, F - 120);
    cairo_curve_to(cr, 200, F - 300, 350, F - 60, 540, F - 160);
    cairo_curve_to(cr, 760, F - 280, 900, F - 80, 1080, F - 200);
    cairo_line_to(cr, 1080, F + 40);
    cairo_line_to(cr, 0, F + 40);
    cairo_close_path(cr);
    Color::Hex("#14507f").Use(cr);
    cairo_fill(cr);
    Vertical(cr, F, H, {{0, "#e9d49a"}, {1, "#c9ad6a"}});
    cairo_new_path(cr);
    // The sand is filled with a straight edge, then this band in the rocks' colour is laid over it
    // with a wavy lower edge. Its colour has to match the rocks above, or the band would show.
    for (double x = 0; x <= W; x += 40) cairo_line_to(cr, x, F + 14 * std::sin(x / 70));
    cairo_line_to(cr, W, F - 30);
    cairo_line_to(cr, 0, F - 30);
    cairo_close_path(cr);
    Color::Hex("#14507f").Use(cr);
    cairo_fill(cr);
    // Seaweed and corals at the sides.
    for (int k = 0; k < 8; ++k) {
        // The first four plants stand at 40 to 190 px from the left edge and the other four mirror
        // them on the right, which leaves the middle free.
        double x = k < 4 ? 40 + k * 50 : W - 40 - (k - 4) * 50;
        double hgt = rng.Range(300, 600);
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, F + 60);
        // Six points carry the stem up to its height, swaying at most 24 px to either side; k in
        // the phase bends each plant differently. The root at F + 60 sits in the sand.
        for (int s = 1; s <= 6; ++s)
            cairo_line_to(cr, x + 24 * std::sin(s * 1.3 + k), F + 60 - hgt * s / 6);
        OutlinedStroke(cr, Color::Hex("#3cc47a"), 30, 5);
        cairo_restore(cr);
    }
    for (int side : {-1, 1}) {
        double x = side < 0 ? 230 : 850;
        Toon(
            cr,
            [&](cairo_t* c) {
                // The minus signs cancel, so the outer lobes sit lower: the centres are at F - 40
                // in the middle, F - 20 beside it and F at the ends. Lobes 68 px wide at a 40 px
                // pitch overlap into one clump.
                for (int k = 0; k < 5; ++k)
                    Ellipse(c, x + (k - 2) * 40, F + 40 - std::abs(k - 2) * -20 - 80, 34, 70);
            },
            Color::Hex("#ff7a8a"), Ink{6, 0.15, 8, 10, 0.3, true, {}});
    }
    // Fish and bubbles.
    for (int k = 0; k < 6; ++k) {
        double x = rng.Range(150, 930), y = rng.Range(300, F - 300), s = rng.Range(0.6, 1.1);
        Color c = Color::Hex(k % 2 == 0 ? "#ffd23f" : "#ff8a3d");
        Toon(
            cr,
            [&](cairo_t* cc) {
                Ellipse(cc, x, y, 60 * s, 36 * s);
                // The tail starts 50 * s from the centre, inside the body's 60 * s, so the two
                // join. The tail is on the right and the eye on the left, so every fish faces
                // left.
                cairo_move_to(cc, x + 50 * s, y);
                cairo_line_to(cc, x + 100 * s, y - 34 * s);
                cairo_line_to(cc, x + 100 * s, y + 34 * s);
                cairo_close_path(cc);
            },
            c, Ink{5, 0.12, 6, 8, 0.3, true, {}});
        Ellipse(cr, x - 30 * s, y - 6 * s, 7 * s, 7 * s);
        Color::Hex("#2b1a2e").Use(cr);
        cairo_fill(cr);
    }
    for (int k = 0; k < 40; ++k) {
        double x = rng.Range(0, W), y = rng.Range(0, F), r = rng.Range(6, 22);
        // An arc is joined by a line to the current point if there is one, so the path must be
        // empty here.
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
    }
    for (int k = 0; k < 6; ++k) {
        double x = rng.Range(100, 980), y = rng.Range(F + 120, H - 150);
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - 30, y);
                // The curve's handles rise 40 px, but a curve of this shape peaks at three
                // quarters of that, so the shell is 30 px high.
                cairo_curve_to(c, x - 30, y - 40, x + 30, y - 40, x + 30, y);
                cairo_close_path(c);
            },
            Color::Hex("#ffd8e0"), Ink{4, 0.1, 4, 4, 0, true, {}});
    }
    FloorShade(cr, F);
}

void Space(cairo_t* cr, Rng& rng) {
    Vertical(cr, 0, H, {{0, "#070a24"}, {0.55, "#24104f"}, {1, "#0c0a24"}});
    Glow(cr, 300, 700, 500, Color::Hex("#ff4fd8"), 0.25);
    Glow(cr, 800, 400, 450, Color::Hex("#4fb8ff"), 0.25);
    Stars(cr, rng, 220, F, 4);
    // A ringed planet and a small moon.
    Toon(
        cr, [](cairo_t* c) { Ellipse(c, 800, 760, 170, 170); }, Color::Hex("#ff9a5c"),
        Ink{0, 0.25, -30, -30, 0.6, true, {}});
    cairo_save(cr);
    cairo_translate(cr, 800, 760);
    cairo_rotate(cr, -0.35);
    cairo_new_path(cr);
    // Squashes the circle into a ring of 290 by about 81 px, tilted by the rotation above.
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, 290, 0, 2 * M_PI);
    // Restoring before the stroke keeps the ring's line an even 22 px wide; stroked under the
    // scale it would be thinned where it runs flat.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.8);
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    Toon(
        cr, [](cairo_t* c) { Ellipse(c, 200, 300, 70, 70); }, Color::Hex("#b9c2ff"),
        Ink{0, 0.2, -12, -12, 0.4, true, {}});
    // The floor: a metal stage with a glowing rim on the moon's surface.
    Vertical(cr, F, H, {{0, "#8b86a6"}, {1, "#5d587a"}});
    for (int k = 0; k < 10; ++k) {
        double x = rng.Range(0, W), y = rng.Range(F + 40, H), r = rng.Range(30, 90);
        Ellipse(cr, x, y, r, r * 0.35);
        cairo_set_source_rgba(cr, 0.2, 0.18, 0.3, 0.35);
        cairo_fill(cr);
    }
    Toon(
        cr, [](cairo_t* c) { Ellipse(c, 540, F + 620, 470, 300); }, Color::Hex("#c2c8dc"),
        Ink{8, 0.15, 0, -20, 0.2, true, {}});
    cairo_new_path(cr);
    // The rim is 10 px larger than the stage in both radii, so the bright line runs around the
    // stage instead of over it.
    Ellipse(cr, 540, F + 620, 480, 310);
    Color::Hex("#4fe3ff").Use(cr);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    Glow(cr, 540, F + 620, 700, Color::Hex("#4fe3ff"), 0.12);
    FloorShade(cr, F);
}

void NightCity(cairo_t* cr, Rng& rng) {
    Vertical(cr, 0, F, {{0, "#15123d"}, {0.55, "#3d2a7a"}, {1, "#ff7fa8"}});
    Stars(cr, rng, 70, F * 0.5, 3);
    Glow(cr, 820, 330, 240, Color::Hex("#fff1c4"), 0.4);
    Toon(
        cr, [](cairo_t* c) { Ellipse(c, 820, 330, 90, 90); }, Color::Hex("#fff1c4"),
        Ink{0, 0.0, 0, 0, 0, true, {}});
    // Two rows of buildings with lit windows.
    for (int layer = 0; layer < 2; ++layer) {
        // Buildings reach 10 px below the horizon, and the rooftop painted later hides their feet.
        double base = F + 10;
        Color body = Color::Hex(layer == 0 ? "#3a2f74" : "#231c4d");
        // Starts left of the canvas and goes on until x passes W, so the skyline has no bare
        // margin at either side.
        double x = -20;
        while (x < W) {
            double w = rng.Range(110, 190),
                   h = rng.Range(layer == 0 ? 380 : 240, layer == 0 ? 760 : 520);
            cairo_rectangle(cr, x, base - h, w, h);
            body.Use(cr);
            cairo_fill(cr);
            for (double wy = base - h + 30; wy < base - 40; wy += 46) {
                // Windows start 16 px in from the left wall, and the limit keeps them off the
                // right one. A building 110 px wide gets two columns and one 190 px wide gets
                // five.
                for (double wx = x + 16; wx < x + w - 26; wx += 34) {
                    // Dark windows take one random draw and lit ones a second for the colour, so
                    // changing these chances also changes the buildings that follow.
                    if (!rng.Chance(layer == 0 ? 0.45 : 0.6)) continue;
                    cairo_rectangle(cr, wx, wy, 18, 24);
                    Color::Hex(rng.Chance(0.8) ? "#ffd86b" : "#7fe9ff")
                        .Alpha(layer == 0 ? 0.55 : 0.9)
                        .Use(cr);
                    cairo_fill(cr);
                }
            }
            x += w + rng.Range(4, 20);
        }
    }
    // Neon sign.
    cairo_save(cr);
    RoundedRect(cr, 120, F - 460, 260, 90, 30);
    Color::Hex("#ff4fd8").Use(cr);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_restore(cr);
    Glow(cr, 250, F - 415, 220, Color::Hex("#ff4fd8"), 0.3);
    Text(cr, "BEAT", 250, F - 413, 60, Color::Hex("#ffe1fa"), 0, {});
    // The rooftop: tiles, a railing, and string lights.
    Vertical(cr, F, H, {{0, "#4a3e73"}, {1, "#2a2346"}});
    PerspectiveFloor(cr, F + 60, Color::Hex("#564a84"), Color::Hex("#4c4178"), 10, 10, true,
                     F - 600);
    // The posts stand on the far edge of the tiles at F + 60 and carry the rail at F - 20.
    for (double x = 20; x < W; x += 70) Line(cr, x, F + 60, x, F - 20, 8, Color::Hex("#2a2346"));
    Line(cr, 0, F - 20, W, F - 20, 12, Color::Hex("#2a2346"));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, F - 300);
    // Handles 120 px below the ends make the wire sag by three quarters of that, 90 px. The bulbs
    // below compute their height with the same 90, so both must change together.
    cairo_curve_to(cr, 300, F - 180, 780, F - 180, 1080, F - 300);
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.2, 1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const char* bulbs[] = {"#ffd23f", "#ff6fb5", "#4fe3ff", "#8be58e"};
    // Counts from 0 to 14 inclusive, so fifteen bulbs hang with one at each end of the wire.
    for (int k = 0; k <= 14; ++k) {
        double t = k / 14.0;
        // Along the sagging wire: 90 px lower in the middle than at the ends.
        double x = t * W, y = F - 300 + 90 * 4 * t * (1 - t);
        Glow(cr, x, y + 10, 40, Color::Hex(bulbs[k % 4]), 0.6);
        Ellipse(cr, x, y + 10, 10, 13);
        Color::Hex(bulbs[k % 4]).Use(cr);
        cairo_fill(cr);
    }
    FloorShade(cr, F);
}

void Karaoke(cairo_t* cr, Rng&) {
    // Nothing here is random, so the generator parameter stays unnamed; it is there only to match
    // the other scenes.
    Vertical(cr, 0, F, {{0, "#2a1440"}, {1, "#4a1f5e"}});
    // The screen with lyrics.
    Toon(
        cr, [](cairo_t* c) { RoundedRect(c, 190, 420, 700, 440, 30); }, Color::Hex("#1a1030"),
        Ink{10, 0, 0, 0, 0, false, Color::Hex("#ffd23f")});
    Vertical(cr, 220, 830, {{0, "#3d5afe"}, {1, "#ff4fd8"}}, 220, 860);
    for (int k = 0; k < 3; ++k) {
        RoundedRect(cr, 290, 560 + k * 90, 500 - k * 80, 34, 17);
        cairo_set_source_rgba(cr, 1, 1, 1, k == 0 ? 0.95 : 0.55);
        cairo_fill(cr);
    }
    // Covers the first 240 px of the top bar, which is 500 px long, so it must keep that bar's
    // position, height and corner radius.
    RoundedRect(cr, 290, 560, 240, 34, 17);
    Color::Hex("#ffd23f").Use(cr);
    cairo_fill(cr);
    Glyph(cr, "music", 540, 490, 90, Color::Hex("#ffffff"));
    // Curtains and the valance.
    for (int side : {-1, 1}) {
        double x0 = side < 0 ? 0 : W;
        for (int k = 0; k < 4; ++k) {
            // Subtracting side times the offset mirrors the folds: for k = 1 the fold starts at 55
            // on the left and at W - 55 on the right.
            double x = x0 - side * (k * 55);
            cairo_move_to(cr, x, 0);
            cairo_curve_to(cr, x - side * 40, 600, x - side * 10, 1000, x - side * (70 + k * 10),
                           F + 60);
            cairo_line_to(cr, x0, F + 60);
            cairo_line_to(cr, x0, 0);
            cairo_close_path(cr);
            Color::Hex(k % 2 == 0 ? "#c81e3a" : "#a3142c").Use(cr);
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
    for (int k = 0; k <= 6; ++k) {
        double x = k * W / 6;
        if (k == 0) cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 0);
        // Six swags, each W / 6 wide, hang 150 px deep, three quarters of the handles' 200. The
        // last pass only reaches the right edge, since a seventh swag would leave the canvas.
        if (k < 6) cairo_curve_to(cr, x + 30, 200, x + W / 6 - 30, 200, x + W / 6, 0);
    }
    cairo_close_path(cr);
    Color::Hex("#d62a46").Use(cr);
    cairo_fill(cr);
    for (int k = 0; k < 6; ++k)
        Line(cr, k * W / 6 + 20, 120, k * W / 6 + W / 6 - 20, 120, 10,
             Color::Hex("#ffd23f").Alpha(0.8));
    // Spotlights on the stage.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 540 + side * 440, 0);
        cairo_line_to(cr, 540 + side * 400, 0);
        cairo_line_to(cr, 540 - side * 60, F + 500);
        cairo_line_to(cr, 540 + side * 260, F + 500);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.12);
        cairo_fill(cr);
    }
    // The wooden stage with footlights.
    Vertical(cr, F, H, {{0, "#d49658"}, {1, "#9a6232"}});
    PerspectiveFloor(cr, F, Color::Hex("#d99a5c"), Color::Hex("#c98a4e"), 14, 1, false, F - 900);
    Line(cr, 0, F + 2, W, F + 2, 8, Color::Hex("#6a3c1a"));
    for (int k = 0; k < 7; ++k) {
        double x = 90 + k * 150;
        // The glow is painted before the lamp housing, so the housing stands dark in front of its
        // light.
        Glow(cr, x, H - 140, 110, Color::Hex("#ffe9a0"), 0.5);
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, x - 34, H - 150, 68, 40, 12); },
            Color::Hex("#3a2a20"), Ink{5, 0, 0, 0, 0, true, {}});
    }
    FloorShade(cr, F);
}

void Desert(cairo_t* cr, Rng& rng) {
    Vertical(cr, 0, F, {{0, "#ff7f5a"}, {0.5, "#ffb36b"}, {1, "#ffe3a0"}});
    // The sun's lower edge is at F - 130, while the rock between x = 380 and 700 rises to F - 200,
    // so the mesas drawn later hide its lowest 70 px.
    Glow(cr, 540, F - 330, 520, Color::Hex("#fff3b0"), 0.5);
    Toon(
        cr, [](cairo_t* c) { Ellipse(c, 540, F - 330, 200, 200); }, Color::Hex("#ffe27a"),
        Ink{0, 0, 0, 0, 0, true, {}});
    for (int k = 0; k < 3; ++k)
        Cloud(cr, rng.Range(100, 980), rng.Range(160, 600), rng.Range(0.6, 1.0),
              Color::Hex("#ffd6c2"));
    // Mesas and dunes.
    cairo_move_to(cr, 0, F - 250);
    cairo_line_to(cr, 60, F - 420);
    cairo_line_to(cr, 320, F - 420);
    cairo_line_to(cr, 380, F - 200);
    cairo_line_to(cr, 700, F - 200);
    cairo_line_to(cr, 760, F - 330);
    cairo_line_to(cr, 980, F - 330);
    cairo_line_to(cr, 1080, F - 150);
    cairo_line_to(cr, 1080, F + 10);
    cairo_line_to(cr, 0, F + 10);
    cairo_close_path(cr);
    Color::Hex("#c9643f").Use(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 0, F - 60);
    cairo_curve_to(cr, 300, F - 160, 600, F + 20, 1080, F - 100);
    cairo_line_to(cr, 1080, F + 40);
    cairo_line_to(cr, 0, F + 40);
    cairo_close_path(cr);
    Color::Hex("#eea25e").Use(cr);
    cairo_fill(cr);
    Vertical(cr, F, H, {{0, "#f7cf8f"}, {1, "#e0a55c"}});
    // Cacti.
    for (double x : {130.0, 960.0}) {
        Ink ink{7, 0.16, 10, 10, 0.2, true, {}};
        Color green = Color::Hex("#4fae5a");
        Toon(
            cr,
            [&](cairo_t* c) {
                // The trunk reaches 140 px below the horizon to stand in the sand. Each arm is an
                // upright piece plus a crossbar that overlaps both the arm's foot and the trunk;
                // the left arm sits 60 px lower than the right.
                RoundedRect(c, x - 34, F - 380, 68, 520, 34);
                RoundedRect(c, x - 110, F - 240, 48, 150, 24);
                RoundedRect(c, x + 62, F - 300, 48, 150, 24);
                RoundedRect(c, x - 110, F - 120, 110, 40, 20);
                RoundedRect(c, x, F - 180, 110, 40, 20);
            },
            green, ink);
    }
    for (int k = 0; k < 9; ++k) {
        double x = rng.Range(60, 1020), y = rng.Range(F + 80, H - 80), r = rng.Range(14, 40);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x, y, r, r * 0.6); }, Color::Hex("#b98a62"),
            Ink{5, 0.15, 4, 4, 0.2, true, {}});
    }
    for (int k = 0; k < 30; ++k) {
        double x = rng.Range(0, W), y = rng.Range(F + 40, H);
        cairo_new_path(cr);
        // These angles cover the top of the circle without its flanks, which gives shallow humps
        // like ripples in the sand.
        cairo_arc(cr, x, y, rng.Range(40, 120), M_PI * 1.15, M_PI * 1.85);
        cairo_set_source_rgba(cr, 0.75, 0.5, 0.25, 0.25);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    FloorShade(cr, F);
}

}  // namespace

// The list is built once and stays alive, so callers may keep the reference. Each name is a branch
// in DrawBackground, part of a file name and a sprite name; a name added here without a branch
// makes the drawing throw.
const std::vector<std::string>& BackgroundTypes() {
    static const std::vector<std::string> t = {"Cemetery", "Beach",     "Disco",   "UnderSea",
                                               "Space",    "NightCity", "Karaoke", "Desert"};
    return t;
}

// Draws in full-size scene coordinates under whatever transform and clip the caller has set, which
// lets BackgroundIcon reuse it at a small scale.
void DrawBackground(cairo_t* cr, const std::string& type) {
    // A fresh generator for each call, built from the name, so a scene does not depend on which
    // scenes were drawn before it.
    Rng rng(type, 3);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (type == "Cemetery")
        Cemetery(cr, rng);
    else if (type == "Beach")
        Beach(cr, rng);
    else if (type == "Disco")
        Disco(cr, rng);
    else if (type == "UnderSea")
        UnderSea(cr, rng);
    else if (type == "Space")
        Space(cr, rng);
    else if (type == "NightCity")
        NightCity(cr, rng);
    else if (type == "Karaoke")
        Karaoke(cr, rng);
    else if (type == "Desert")
        Desert(cr, rng);
    else {
        // The state is restored before throwing, so the caller's context does not keep an
        // unmatched save.
        cairo_restore(cr);
        throw std::invalid_argument("no background " + type);
    }
    cairo_restore(cr);
}

std::vector<uint8_t> BackgroundPng(const std::string& type) {
    Canvas c(kBackgroundW, kBackgroundH);
    DrawBackground(c.cr(), type);
    return c.Png();
}

std::shared_ptr<Canvas> BackgroundIcon(const std::string& type) {
    const int size = 256;
    auto icon = std::make_shared<Canvas>(size, size);
    cairo_t* cr = icon->cr();
    cairo_save(cr);
    RoundedRect(cr, 6, 6, size - 12, size - 12, 36);
    // The clip is set before the scaling, so its corners and 6 px margin are in icon pixels.
    cairo_clip(cr);
    // Fits the scene's full width of 1080 into the 244 px inside the margin, a scale of about
    // 0.226.
    double scale = (size - 12) / 1080.0;
    cairo_translate(cr, 6, 6);
    cairo_scale(cr, scale, scale);
    // Moves the scene up so that the square shows y from F - 640 to F + 440, which puts the
    // horizon about 59% of the way down.
    cairo_translate(cr, 0, -(kFloorTop - 640));
    DrawBackground(cr, type);
    // Drops both the clip and the scale. The 8 px border is centred on the clip's edge, so the
    // clip would cut away its outer half; unclipped, it ends 2 px from the icon's edge.
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 6, 6, size - 12, size - 12, 36);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return icon;
}

// Draws every scene again at icon size instead of shrinking the finished pictures, so a change to
// a scene shows up in its icon too.
std::map<std::string, std::vector<uint8_t>> BackgroundIconFiles() {
    SheetBuilder sheet;
    for (const auto& t : BackgroundTypes()) sheet.AddWhole(t, BackgroundIcon(t));
    return sheet.Build(1024, 100).Files("Backgrounds/Icons");
}

}  // namespace contentgen::art
