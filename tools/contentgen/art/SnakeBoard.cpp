/*
 * Paints the board tiles of six looks and a miniature card for each map. The table in Looks()
 * drives both: SnakeTileFiles draws five tiles per look plus a white square, and MapIcon uses the
 * same colours to paint a map's cells from their tile names. Scattered details come from
 * generators seeded with the look's title, not from a shared one, so the tiles can be drawn in any
 * order. Tiles pass through Extruded before packing, while icons are packed as they are.
 * SnakeMapIconFiles reads its maps by counting up from 1 until a number has no file.
 */
#include "tools/contentgen/art/SnakeBoard.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <tuple>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/art/Sheet.h"
#include "tools/contentgen/core/Random.h"

namespace contentgen::art {

namespace {

// Tiles are drawn at 160 px per cell and packed with their edge pixels repeated 4 px outward,
// so that the filtered draw of a cell never reaches the sheet's empty gaps (no seams).
constexpr int kTile = 160;
// SheetBuilder::Build copies one pixel of this border per side into the sheet, so the value must
// stay at 1 or more for the seams to remain closed.
constexpr int kPad = 4;

enum class Style { Meadow, Beach, Snow, Candy, Disco, Space };

// One theme of the board: colours for the two grounds, the wall, the block and the surrounding
// land, and the style that selects the details. The title is both the text on the map icon and
// part of the random seeds, so renaming a look also moves its grass, sprinkles and stars.
struct BoardLook {
    std::string title;
    std::string groundA, groundB;  // tile names (from the ground list the game recognises)
    Color a, b, wall, block, out;
    Style style;
};

// The position in this list matters. It gives the number in the wall, block and out names, and it
// decides which look a map's icon gets, so inserting a look in the middle renames the tiles after
// it. Ground names must differ across looks, because SheetBuilder::Build throws on a repeated
// name. The list is built once, and references to its elements stay valid for the whole run.
const std::vector<BoardLook>& Looks() {
    static const std::vector<BoardLook> looks = {
        {"Meadow", "d1", "d2", Color::Hex("#9ddc6a"), Color::Hex("#8ccf5c"), Color::Hex("#3f9a45"),
         Color::Hex("#2f8a3c"), Color::Hex("#6fb552"), Style::Meadow},
        {"Beach", "d3", "d4", Color::Hex("#f6dc93"), Color::Hex("#eed184"), Color::Hex("#c68c53"),
         Color::Hex("#9a8f87"), Color::Hex("#3fb6e6"), Style::Beach},
        {"Snow", "d4_2", "d4_3", Color::Hex("#f1f7fc"), Color::Hex("#e0edf8"),
         Color::Hex("#8fd3f4"), Color::Hex("#3e8f6a"), Color::Hex("#b9d6ee"), Style::Snow},
        {"Candy", "d5", "d5_2", Color::Hex("#ffd6e8"), Color::Hex("#ffc4dd"), Color::Hex("#ff5d7a"),
         Color::Hex("#a35bff"), Color::Hex("#7a4a35"), Style::Candy},
        {"Disco", "d5_3", "d6", Color::Hex("#6c4fe0"), Color::Hex("#5a3fcb"), Color::Hex("#2b2148"),
         Color::Hex("#ff4fb0"), Color::Hex("#241046"), Style::Disco},
        {"Space", "d7", "d8", Color::Hex("#56617f"), Color::Hex("#4a5471"), Color::Hex("#8a93ab"),
         Color::Hex("#8c6d5a"), Color::Hex("#120a2e"), Style::Space},
    };
    return looks;
}

// Turns the zero-based look index into the one-based number in tile names: "wall" and 0 give
// "wall_1".
std::string Numbered(const char* kind, size_t look) {
    return std::string(kind) + "_" + std::to_string(look + 1);
}

// A tile with its edges repeated outward by kPad pixels.
std::shared_ptr<Canvas> Extruded(const Canvas& tile) {
    // A 160 px tile becomes 168 px with the original at (4, 4). Padding mode answers a read
    // outside the tile with its nearest edge pixel, so a single paint fills the border and its
    // corners.
    auto padded = std::make_shared<Canvas>(tile.Width() + 2 * kPad, tile.Height() + 2 * kPad);
    cairo_t* cr = padded->cr();
    cairo_surface_flush(tile.surface());
    cairo_set_source_surface(cr, tile.surface(), kPad, kPad);
    // Extend and filter belong to the pattern that cairo_set_source_surface has just created, so
    // they have to be set after it and before the paint.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    return padded;
}

void Fill(cairo_t* cr, const Color& c) {
    c.Use(cr);
    cairo_paint(cr);
}

// A four-pointed twinkle, tips left, right, up and down.
void Star(cairo_t* cr, double x, double y, double r, const Color& c) {
    cairo_new_path(cr);
    StarPath(cr, x, y, r, r * 0.32, 4, M_PI / 2);
    c.Use(cr);
    cairo_fill(cr);
}

// Points inside the tile, kept clear of its edges so that details never cross into a neighbour.
std::pair<double, double> Inside(Rng& rng, double margin) {
    // Values inside braces are evaluated left to right, so x takes the first random number and y
    // the second. Passing both calls as function arguments would leave that order to the compiler
    // and could change the picture between builds. The margin has to exceed the reach of the
    // detail drawn around the point.
    return {rng.Range(margin, kTile - margin), rng.Range(margin, kTile - margin)};
}

// Paints one of the two ground tiles of a look; `second` selects the colour and also changes the
// seed, so the pair is not tied to one scatter of details. Random numbers are taken in sequence,
// so adding a draw in the middle of a style moves whatever that style draws after it.
void DrawGround(cairo_t* cr, const BoardLook& look, bool second) {
    const Color base = second ? look.b : look.a;
    Fill(cr, base);
    Rng rng(look.title + (second ? "b" : "a"), 11);
    switch (look.style) {
        case Style::Meadow:
            for (int k = 0; k < 5; ++k) {
                auto [x, y] = Inside(rng, 24);
                Color blade = base.Darker(0.22);
                Line(cr, x - 7, y + 8, x - 2, y - 6, 5, blade);
                Line(cr, x + 1, y + 8, x + 4, y - 9, 5, blade);
                Line(cr, x + 6, y + 8, x + 11, y - 4, 5, blade);
            }
            if (rng.Chance(0.6)) {
                auto [x, y] = Inside(rng, 30);
                // Five petals of radius 6 sit 72 degrees apart on a circle of radius 7. The flower
                // therefore reaches 13 px from its middle, well within the margin of 30, and the
                // yellow centre goes on last to cover where the petals meet.
                for (int p = 0; p < 5; ++p) {
                    double a = p * 2 * M_PI / 5;
                    Ellipse(cr, x + 7 * std::cos(a), y + 7 * std::sin(a), 6, 6);
                    Color::Hex("#ffffff").Use(cr);
                    cairo_fill(cr);
                }
                Ellipse(cr, x, y, 5, 5);
                Color::Hex("#ffd23f").Use(cr);
                cairo_fill(cr);
            }
            break;
        case Style::Beach:
            for (int k = 0; k < 14; ++k) {
                auto [x, y] = Inside(rng, 10);
                Ellipse(cr, x, y, 3, 3);
                base.Darker(0.18).Alpha(0.7).Use(cr);
                cairo_fill(cr);
            }
            break;
        case Style::Snow:
            for (int k = 0; k < 3; ++k) {
                auto [x, y] = Inside(rng, 20);
                Star(cr, x, y, rng.Range(7, 12), Color::Hex("#ffffff"));
            }
            for (int k = 0; k < 6; ++k) {
                auto [x, y] = Inside(rng, 12);
                Ellipse(cr, x, y, 4, 3);
                base.Darker(0.08).Use(cr);
                cairo_fill(cr);
            }
            break;
        case Style::Candy: {
            const Color sprinkles[] = {Color::Hex("#ff5d7a"), Color::Hex("#3ccf6e"),
                                       Color::Hex("#3a8dff"), Color::Hex("#ffcc2e"),
                                       Color::Hex("#ffffff")};
            // A sprinkle is a 12 px line through its point. Half a turn of angles is enough,
            // because a line turned by 180 degrees looks the same. Nine sprinkles over five
            // colours use the first four twice and white once.
            for (int k = 0; k < 9; ++k) {
                auto [x, y] = Inside(rng, 16);
                double a = rng.Range(0, M_PI);
                Line(cr, x - 6 * std::cos(a), y - 6 * std::sin(a), x + 6 * std::cos(a),
                     y + 6 * std::sin(a), 5, sprinkles[k % 5]);
            }
            break;
        }
        case Style::Disco: {
            // A lit floor panel with a bright rim, the other of the pair a shade darker.
            RoundedRect(cr, 8, 8, kTile - 16, kTile - 16, 16);
            // cairo_fill_preserve keeps the panel's path so that the rim can be stroked along the
            // same edge; a plain cairo_fill would clear it and the stroke would draw nothing.
            base.Lighter(0.12).Use(cr);
            cairo_fill_preserve(cr);
            base.Lighter(second ? 0.3 : 0.45).Alpha(0.9).Use(cr);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            RadialSource(cr, kTile * 0.35, kTile * 0.3, 0, 70,
                         {{0, {1, 1, 1, 0.22}}, {1, {1, 1, 1, 0}}});
            cairo_paint(cr);
            break;
        }
        case Style::Space: {
            RoundedRect(cr, 6, 6, kTile - 12, kTile - 12, 10);
            base.Lighter(0.08).Use(cr);
            cairo_fill_preserve(cr);
            base.Darker(0.3).Use(cr);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            for (auto [x, y] : {std::pair{22.0, 22.0},
                                {kTile - 22.0, 22.0},
                                {22.0, kTile - 22.0},
                                {kTile - 22.0, kTile - 22.0}}) {
                Ellipse(cr, x, y, 6, 6);
                base.Lighter(0.3).Use(cr);
                cairo_fill(cr);
            }
            break;
        }
    }
}

// A raised block filling the cell: a dark base with the lit top face and the look's pattern.
void DrawWall(cairo_t* cr, const BoardLook& look) {
    const Color c = look.wall;
    // The lit face covers x 6 to 154 and y 4 to 142, so the dark base shows as 4 px above but 18
    // px below. That uneven border is what makes the block look raised.
    Fill(cr, c.Darker(0.35));
    auto face = [](cairo_t* cc) { RoundedRect(cc, 6, 4, kTile - 12, kTile - 22, 22); };
    Toon(cr, face, c, Ink{0, 0.14, 6, 8, 0.5, true, {}});
    Rng rng(look.title + "wall", 3);
    // The patterns below run past the face on purpose and rely on this clip to keep the dark base
    // visible. The matching restore comes after the switch, so a style must leave through break
    // and not return.
    cairo_save(cr);
    face(cr);
    cairo_clip(cr);
    switch (look.style) {
        case Style::Meadow:
            // Integer division splits seven tufts into rows: k = 0 to 3 stand at x = 24, 62, 100,
            // 138, and k = 4 to 6 at 43, 81, 119, half a step across and 52 px lower.
            for (int k = 0; k < 7; ++k) {
                double x = 24 + (k % 4) * 38 + (k / 4) * 19, y = 34 + (k / 4) * 52;
                Toon(
                    cr, [&](cairo_t* cc) { Ellipse(cc, x, y, 26, 22); }, c.Lighter(0.12),
                    Ink{0, 0.12, 4, 5, 0.4, true, {}});
            }
            break;
        case Style::Beach:
            // Bricks 62 px wide repeat every 70 px, and the middle row shifts by half of that.
            // Starting at k = -1 fills its left end with a brick from -27 to 35. In C++ the
            // remainder is -1 for k = -1 in row 0, but that brick ends at x = 0, outside the face,
            // so the odd shade is never seen.
            for (int row = 0; row < 3; ++row)
                for (int k = -1; k < 3; ++k) {
                    double x = k * 70 + (row % 2) * 35 + 8, y = 10 + row * 44;
                    RoundedRect(cr, x, y, 62, 38, 10);
                    c.Lighter(0.12 + 0.05 * ((k + row) % 2)).Use(cr);
                    cairo_fill(cr);
                }
            break;
        case Style::Snow:
            Line(cr, 30, 40, 70, 20, 10, Color::Hex("#ffffff").Alpha(0.7));
            Line(cr, 30, 70, 110, 30, 7, Color::Hex("#ffffff").Alpha(0.45));
            break;
        case Style::Candy:
            // Each stripe is 22 px wide in a step of 44 and moves 160 px right on its way down.
            // The count must start below zero to fill the lower left corner: k = -3 starts at x =
            // -132 and ends at the bottom between 28 and 50.
            for (int k = -3; k < 6; ++k) {
                cairo_new_path(cr);
                double x = k * 44;
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + 22, 0);
                cairo_line_to(cr, x + 22 + kTile, kTile);
                cairo_line_to(cr, x + kTile, kTile);
                cairo_close_path(cr);
                Color::Hex("#ffffff").Alpha(0.9).Use(cr);
                cairo_fill(cr);
            }
            break;
        case Style::Disco:
            Toon(
                cr, [](cairo_t* cc) { Ellipse(cc, kTile / 2.0, kTile / 2.0 - 10, 46, 46); },
                Color::Hex("#4a3d78"), Ink{4, 0.1, 0, 0, 0, false, Color::Hex("#1a1230")});
            Ellipse(cr, kTile / 2.0, kTile / 2.0 - 10, 18, 18);
            Color::Hex("#ff4fb0").Use(cr);
            cairo_fill(cr);
            cairo_new_path(cr);
            RoundedRect(cr, 12, 10, kTile - 24, kTile - 34, 16);
            Color::Hex("#44e0ff").Alpha(0.8).Use(cr);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        case Style::Space:
            // The slanted bars are 26 px wide in a step of 52, which leaves equal gaps of wall
            // colour. They run from y = 99.2 to 152, and the clip cuts them at the face's lower
            // edge, 142.
            for (int k = -3; k < 6; ++k) {
                cairo_new_path(cr);
                double x = k * 52;
                cairo_move_to(cr, x, kTile * 0.62);
                cairo_line_to(cr, x + 26, kTile * 0.62);
                cairo_line_to(cr, x + 50, kTile * 0.95);
                cairo_line_to(cr, x + 24, kTile * 0.95);
                cairo_close_path(cr);
                Color::Hex("#ffcf3a").Use(cr);
                cairo_fill(cr);
            }
            for (double x : {28.0, kTile - 28.0}) {
                Ellipse(cr, x, 30, 7, 7);
                c.Darker(0.3).Use(cr);
                cairo_fill(cr);
            }
            break;
    }
    cairo_restore(cr);
    (void)rng;
}

// An obstacle standing on the ground of the board.
void DrawBlock(cairo_t* cr, const BoardLook& look) {
    // The tile is opaque and carries its own ground, the same picture as the look's first ground
    // tile. Ground, shadow and obstacle are painted in that order, each over the one before.
    DrawGround(cr, look, false);
    const Color c = look.block;
    const double cx = kTile / 2.0, cy = kTile / 2.0;
    // Its shadow on the ground.
    Ellipse(cr, cx + 6, cy + 40, 56, 18);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.2, 0.25);
    cairo_fill(cr);
    Ink ink{6, 0.16, 9, 11, 0.5, true, {}};
    switch (look.style) {
        case Style::Meadow:
            Toon(
                cr,
                [&](cairo_t* cc) {
                    SmoothClosed(cc, {{cx - 58, cy + 30},
                                      {cx - 62, cy - 10},
                                      {cx - 30, cy - 52},
                                      {cx + 10, cy - 60},
                                      {cx + 52, cy - 30},
                                      {cx + 60, cy + 14},
                                      {cx + 30, cy + 42},
                                      {cx - 20, cy + 46}});
                },
                c, ink);
            for (auto [x, y] :
                 {std::pair{cx - 22, cy - 18}, {cx + 18, cy + 4}, {cx - 4, cy + 24}}) {
                Ellipse(cr, x, y, 7, 7);
                Color::Hex("#ff5d7a").Use(cr);
                cairo_fill(cr);
            }
            break;
        case Style::Beach:
            Toon(
                cr,
                [&](cairo_t* cc) {
                    SmoothClosed(cc, {{cx - 60, cy + 36},
                                      {cx - 56, cy - 16},
                                      {cx - 18, cy - 50},
                                      {cx + 34, cy - 44},
                                      {cx + 62, cy - 2},
                                      {cx + 54, cy + 38}});
                },
                c, ink);
            break;
        case Style::Snow:
            Toon(
                cr, [&](cairo_t* cc) { RoundedRect(cc, cx - 10, cy + 22, 20, 30, 4); },
                Color::Hex("#8a5a3a"), ink);
            for (int k = 0; k < 3; ++k) {
                double w = 62 - k * 14, top = cy - 62 + k * 26;
                Toon(
                    cr,
                    [&](cairo_t* cc) {
                        cairo_move_to(cc, cx, top);
                        cairo_line_to(cc, cx + w, top + 56);
                        cairo_line_to(cc, cx - w, top + 56);
                        cairo_close_path(cc);
                    },
                    c.Lighter(0.05 * k), ink);
                Ellipse(cr, cx - w * 0.3, top + 50, w * 0.45, 7);
                Color::Hex("#ffffff").Alpha(0.85).Use(cr);
                cairo_fill(cr);
            }
            break;
        case Style::Candy:
            Toon(
                cr,
                [&](cairo_t* cc) {
                    cairo_move_to(cc, cx - 56, cy + 40);
                    cairo_curve_to(cc, cx - 60, cy - 40, cx - 30, cy - 60, cx, cy - 60);
                    cairo_curve_to(cc, cx + 30, cy - 60, cx + 60, cy - 40, cx + 56, cy + 40);
                    cairo_close_path(cc);
                },
                c, ink);
            // k % 3 chooses the column and k / 3 the row, giving dots at x = 46, 80, 114 and y =
            // 58, 92.
            for (int k = 0; k < 6; ++k) {
                Ellipse(cr, cx - 34 + (k % 3) * 34, cy - 22 + (k / 3) * 34, 6, 6);
                Color::Hex("#ffffff").Alpha(0.8).Use(cr);
                cairo_fill(cr);
            }
            break;
        case Style::Disco: {
            // A disco ball on a stand.
            Toon(
                cr, [&](cairo_t* cc) { RoundedRect(cc, cx - 30, cy + 30, 60, 22, 8); },
                Color::Hex("#3a2d66"), ink);
            Toon(
                cr, [&](cairo_t* cc) { Ellipse(cc, cx, cy - 8, 52, 52); }, Color::Hex("#c9d2ea"),
                ink);
            cairo_save(cr);
            // The clip is 2 px smaller than the ball, so the mirror tiles leave its rim uncovered.
            Ellipse(cr, cx, cy - 8, 50, 50);
            cairo_clip(cr);
            // Tiles sit 16 px apart and the outermost reach 3 * 16 + 6 = 54 px from the middle,
            // enough to cover the clip's radius of 50. The colour test compares with 0, so
            // negative odd sums, whose remainder is -1, still get the darker shade and the checker
            // pattern holds.
            for (int j = -3; j <= 3; ++j)
                for (int i = -3; i <= 3; ++i) {
                    RoundedRect(cr, cx + i * 16 - 6, cy - 8 + j * 16 - 6, 12, 12, 3);
                    Color::Hex((i + j) % 2 == 0 ? "#ffffff" : "#9fb0dc").Alpha(0.85).Use(cr);
                    cairo_fill(cr);
                }
            cairo_restore(cr);
            // Drawn after the restore, because the glint is not meant to be limited by the ball's
            // clip.
            Star(cr, cx - 20, cy - 30, 16, Color::Hex("#ffffff"));
            break;
        }
        case Style::Space:
            Toon(
                cr,
                [&](cairo_t* cc) {
                    SmoothClosed(cc, {{cx - 56, cy + 20},
                                      {cx - 48, cy - 34},
                                      {cx - 6, cy - 58},
                                      {cx + 46, cy - 40},
                                      {cx + 60, cy + 8},
                                      {cx + 30, cy + 44},
                                      {cx - 24, cy + 46}});
                },
                c, ink);
            for (auto [x, y, r] : {std::tuple{cx - 20, cy - 14, 13.0},
                                   {cx + 22, cy + 10, 10.0},
                                   {cx - 8, cy + 26, 7.0}}) {
                Ellipse(cr, x, y, r, r);
                c.Darker(0.25).Use(cr);
                cairo_fill(cr);
            }
            break;
    }
}

// The land around the board.
void DrawOut(cairo_t* cr, const BoardLook& look) {
    const Color c = look.out;
    Fill(cr, c);
    Rng rng(look.title + "out", 5);
    switch (look.style) {
        case Style::Meadow:
            for (int k = 0; k < 4; ++k) {
                auto [x, y] = Inside(rng, 22);
                Toon(
                    cr, [&](cairo_t* cc) { Ellipse(cc, x, y, 16, 12); }, c.Darker(0.12),
                    Ink{0, 0, 0, 0, 0, true, {}});
            }
            break;
        case Style::Beach:
            for (int k = 0; k < 3; ++k) {
                // A wave is 60 px long, so starting at 90 at the latest it ends by x = 150, inside
                // the tile. The rows lie at y = 36, 80 and 124, and only the sideways position is
                // random.
                double y = 36 + k * 44, x = rng.Range(30, kTile - 70);
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 10, y - 10, x + 20, y - 10, x + 30, y);
                cairo_curve_to(cr, x + 40, y + 10, x + 50, y + 10, x + 60, y);
                Color::Hex("#ffffff").Alpha(0.45).Use(cr);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
            }
            break;
        case Style::Snow:
            for (int k = 0; k < 3; ++k) {
                auto [x, y] = Inside(rng, 16);
                Star(cr, x, y, 8, Color::Hex("#ffffff").Alpha(0.8));
            }
            break;
        case Style::Candy:
            for (int k = 0; k < 5; ++k) {
                auto [x, y] = Inside(rng, 16);
                double a = rng.Range(0, M_PI);
                Line(cr, x - 6 * std::cos(a), y - 6 * std::sin(a), x + 6 * std::cos(a),
                     y + 6 * std::sin(a), 5, Color::Hex(k % 2 ? "#ffd6e8" : "#ffcc2e"));
            }
            break;
        case Style::Disco:
        case Style::Space:
            // Both dark looks share this sky of faint dots. Their seeds contain different titles,
            // so each look has its own scatter, and about half of such seeds would also give a
            // larger star.
            for (int k = 0; k < 4; ++k) {
                auto [x, y] = Inside(rng, 10);
                double r = rng.Range(1.5, 3.5);
                Ellipse(cr, x, y, r, r);
                Color::Hex("#ffffff").Alpha(rng.Range(0.4, 0.9)).Use(cr);
                cairo_fill(cr);
            }
            if (rng.Chance(0.5)) {
                auto [x, y] = Inside(rng, 24);
                Star(cr, x, y, 10, Color::Hex("#ffffff").Alpha(0.75));
            }
            break;
    }
}

// Drawing on a canvas of exactly one tile cuts off anything that crosses the edge before the
// border is made from it. The sprite's rectangle starts at (4, 4) and leaves the border out, so
// the game still sees 160 px. `draw` runs before this returns, so callers may capture local
// variables by reference.
void AddTile(SheetBuilder& sheet, const std::string& name,
             const std::function<void(cairo_t*)>& draw) {
    Canvas tile(kTile, kTile);
    draw(tile.cr());
    sheet.Add(name, Extruded(tile), kPad, kPad, kTile, kTile, 0.5, 0.5);
}

// ---- map icons ----

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // With exceptions turned off, a syntax error gives a discarded value instead, which becomes an
    // error that names the file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error(file.string() + " is not JSON");
    return doc;
}

// The colour of a tile in a miniature; false for a name the board art does not make.
bool TileColour(const std::string& name, Color& out) {
    // Searches the five names of each look and stops at the first match. `out` is written only on
    // success, so the caller must check the result before using the colour.
    for (size_t i = 0; i < Looks().size(); ++i) {
        const BoardLook& look = Looks()[i];
        const std::pair<std::string, Color> kinds[] = {{look.groundA, look.a},
                                                       {look.groundB, look.b},
                                                       {Numbered("wall", i), look.wall},
                                                       {Numbered("block", i), look.block},
                                                       {Numbered("out", i), look.out}};
        for (const auto& [tile, colour] : kinds) {
            if (name != tile) continue;
            out = colour;
            return true;
        }
    }
    return false;
}

// Builds the card for map `number`, counted from 1. The map file supplies size, origin and rows of
// tile names, and the prefab supplies the starting point. A missing key or a wrong type raises a
// JSON exception, which SnakeMapIconFiles catches and reports with the map's path.
std::shared_ptr<Canvas> MapIcon(size_t number, const std::filesystem::path& mapFile,
                                const std::filesystem::path& prefabFile) {
    const nlohmann::json grid = ReadJsonFile(mapFile);
    const nlohmann::json prefab = ReadJsonFile(prefabFile);
    const auto& rows = grid.at("rows");
    const int w = grid.at("size").at(0).get<int>(), h = grid.at("size").at(1).get<int>();
    const int ox = grid.at("origin").at(0).get<int>(), oy = grid.at("origin").at(1).get<int>();
    // The snake starts at the map's origin cell unless the prefab has a child named "pointStart".
    // If several children carry that name, the last one wins. Positions are rounded to whole
    // cells.
    int sx = ox, sy = oy;
    for (const auto& child : prefab.value("children", nlohmann::json::array()))
        if (child.value("name", "") == "pointStart") {
            sx = static_cast<int>(std::lround(child.at("position").at(0).get<double>()));
            sy = static_cast<int>(std::lround(child.at("position").at(1).get<double>()));
        }
    // Looks repeat after the sixth map: number 7 gives index 6 % 6 = 0, the first look again.
    const BoardLook& look = Looks()[(number - 1) % Looks().size()];

    constexpr int kW = 320, kH = 320;
    auto icon = std::make_shared<Canvas>(kW, kH);
    cairo_t* cr = icon->cr();
    auto frame = [](cairo_t* c) { RoundedRect(c, 6, 6, kW - 12, kH - 12, 40); };
    cairo_save(cr);
    frame(cr);
    cairo_clip(cr);
    Fill(cr, look.out);
    // The board, cell by cell, top row first (outside tiles left out: the frame is the land).
    const double area = 250, cell = std::min(area / w, (kH - 96.0) / h);
    const double x0 = (kW - cell * w) / 2, y0 = 28;
    // Stops at the declared height or at the last row present, whichever comes first; cells
    // without a row keep the land colour.
    for (int r = 0; r < h && r < static_cast<int>(rows.size()); ++r) {
        const std::string line = rows[static_cast<size_t>(r)].get<std::string>();
        size_t start = 0;
        for (int col = 0; col < w; ++col) {
            // Takes the next name up to a comma. For "d1, d2" the first pass gives "d1", the
            // second " d2", trimmed to "d2", and then start equals the line's length. substr
            // allows that position and returns an empty text, so columns beyond a short row are
            // skipped. Only leading spaces are removed.
            size_t comma = line.find(',', start);
            std::string name =
                line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            while (!name.empty() && name.front() == ' ') name.erase(name.begin());
            start = comma == std::string::npos ? line.size() : comma + 1;
            Color c;
            if (name.empty() || name.rfind("out_", 0) == 0 || !TileColour(name, c)) continue;
            // The extra half pixel lets neighbouring cells overlap, since fractional cell sizes
            // would otherwise leave thin lines of land between them.
            cairo_rectangle(cr, x0 + col * cell, y0 + r * cell, cell + 0.5, cell + 0.5);
            c.Use(cr);
            cairo_fill(cr);
        }
    }
    // A little snake at the start, heading up.
    const double hx = x0 + (sx - ox + 0.5) * cell, hy = y0 + (h - 1 - (sy - oy) + 0.5) * cell;
    const Color green = Color::Hex("#5fd35f");
    // Drawn from the tail to the neck, with the head last, so each piece overlaps the one behind
    // it. The tail is the darkest, at 0.04 * 3 = 0.12.
    for (int k = 3; k >= 1; --k) {
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, hx, hy + k * cell, cell * 0.46, cell * 0.46); },
            green.Darker(0.04 * k), Ink{2, 0, 0, 0, 0, true, {}});
    }
    Toon(
        cr, [&](cairo_t* c) { Ellipse(c, hx, hy, cell * 0.55, cell * 0.55); }, green,
        Ink{2, 0, 0, 0, 0, true, {}});
    // Ends the clip to the rounded frame, so the ribbon, badge and border below are drawn without
    // it.
    cairo_restore(cr);
    // Name ribbon and number badge.
    Toon(
        cr, [](cairo_t* c) { RoundedRect(c, 40, kH - 70, kW - 80, 52, 26); },
        Color::Hex("#ffffff").Alpha(0.95), Ink{5, 0, 0, 0, 0, false, OutlineOf(look.out)});
    Text(cr, look.title, kW / 2.0, kH - 44, 34, look.out.Mix(Color::Hex("#3b2a55"), 0.5), 0, {});
    Toon(
        cr, [](cairo_t* c) { Ellipse(c, 50, 50, 34, 34); }, Color::Hex("#ffcc2e"),
        Ink{5, 0.12, 0, -6, 0.3, true, {}});
    Text(cr, std::to_string(number), 50, 52, 40, Color::Hex("#5a3a00"), 0, {});
    // The border goes on last and covers the edge left by the clip. The frame is inset by 6 px and
    // the line reaches 4 px outwards, so it fits on the canvas.
    cairo_new_path(cr);
    frame(cr);
    cairo_set_line_width(cr, 8);
    Color::Hex("#ffffff").Use(cr);
    cairo_stroke(cr);
    return icon;
}

}  // namespace

// Lists the sprites that SnakeTileFiles adds, in the same order: 6 * 5 tiles and the backdrop, 31
// names. A tile added there needs its name here too.
std::vector<std::string> SnakeTileNames() {
    std::vector<std::string> names;
    for (size_t i = 0; i < Looks().size(); ++i) {
        names.push_back(Looks()[i].groundA);
        names.push_back(Looks()[i].groundB);
        names.push_back(Numbered("wall", i));
        names.push_back(Numbered("block", i));
        names.push_back(Numbered("out", i));
    }
    names.push_back("backdrop");
    return names;
}

std::map<std::string, std::vector<uint8_t>> SnakeTileFiles() {
    SheetBuilder sheet;
    for (size_t i = 0; i < Looks().size(); ++i) {
        const BoardLook& look = Looks()[i];
        // The lambdas hold references to `look`, which is fine because AddTile calls them at once
        // and keeps only the finished picture.
        AddTile(sheet, look.groundA, [&](cairo_t* cr) { DrawGround(cr, look, false); });
        AddTile(sheet, look.groundB, [&](cairo_t* cr) { DrawGround(cr, look, true); });
        AddTile(sheet, Numbered("wall", i), [&](cairo_t* cr) { DrawWall(cr, look); });
        AddTile(sheet, Numbered("block", i), [&](cairo_t* cr) { DrawBlock(cr, look); });
        AddTile(sheet, Numbered("out", i), [&](cairo_t* cr) { DrawOut(cr, look); });
    }
    // A white square the maps stretch and tint behind their land.
    Canvas white(16, 16);
    Fill(white.cr(), Color::Hex("#ffffff"));
    sheet.Add("backdrop", Extruded(white), kPad, kPad, 16, 16, 0.5, 0.5);
    // 160 pixels per unit makes each tile exactly one unit wide, so tiles placed one unit apart
    // meet edge to edge.
    return sheet.Build(1024, kTile).Files("MiniGameSnake/tiles");
}

std::map<std::string, std::vector<uint8_t>> SnakeMapIconFiles(const std::string& sourceDir) {
    if (sourceDir.empty()) return {};
    const std::filesystem::path maps = std::filesystem::path(sourceDir) / "MiniGameSnake" / "Maps";
    SheetBuilder sheet;
    size_t n = 1;
    // Numbers must run without gaps: with maps 1, 2 and 4 the loop stops at 3 and the fourth gets
    // no icon. Once a map file exists its prefab has to exist too, or ReadJsonFile throws.
    for (;; ++n) {
        const std::filesystem::path mapFile = maps / ("map_" + std::to_string(n) + ".map");
        if (!std::filesystem::exists(mapFile)) break;
        try {
            sheet.AddWhole("map_" + std::to_string(n),
                           MapIcon(n, mapFile, maps / ("map_" + std::to_string(n) + ".prefab")));
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(mapFile.string() + ": " + e.what());
        }
    }
    // n still being 1 means that no map was found, so no sheet is written rather than one without
    // sprites.
    if (n == 1) return {};
    return sheet.Build(1024, 100).Files("MiniGameSnake/Icons");
}

}  // namespace contentgen::art
