/*
 * Draws the snake's parts in code and packs them, together with the board tiles and map icons,
 * into one map of file bytes. Each drawing function paints a single part facing up on a 256 px
 * square, and Turned rotates the canvas before calling it, so one drawing serves four directions.
 * SnakeFiles gathers the parts in a SheetBuilder and then merges in the files made by SnakeBoard.
 * The sprite names are spelled out both there and in SnakePartNames, so the two have to change
 * together.
 */
#include "tools/contentgen/art/Snake.h"

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/art/Glyphs.h"
#include "tools/contentgen/art/Sheet.h"
#include "tools/contentgen/art/SnakeBoard.h"

namespace contentgen::art {

namespace {

// One board cell is 256 px: the parts are drawn at the scale they are shown on a phone.
constexpr int kPart = 256;
constexpr double kMid = kPart / 2.0;

const Color kSkin = Color::Hex("#5fd35f");
const Color kBelly = Color::Hex("#d9f57c");
const Color kSpot = Color::Hex("#3aa84a");

// The directions in the game's order (Up, Down, Left, Right) and their turn from "up",
// clockwise on screen.
const std::pair<const char*, double> kDirections[] = {
    {"up", 0}, {"down", M_PI}, {"left", -M_PI / 2}, {"right", M_PI / 2}};

// Draws `draw` (made facing up) turned by `angle` about the middle of a part canvas.
std::shared_ptr<Canvas> Turned(double angle, const std::function<void(cairo_t*)>& draw) {
    // Cairo applies the last transform to the drawing first: the middle moves to the origin, is
    // turned, and moves back. With y pointing down a positive angle turns clockwise, so for M_PI /
    // 2 a point at (128, 22) lands at (234, 128), on the right.
    auto c = std::make_shared<Canvas>(kPart, kPart);
    cairo_t* cr = c->cr();
    cairo_translate(cr, kMid, kMid);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -kMid, -kMid);
    draw(cr);
    return c;
}

// A round segment whose details are clipped to the disc. The belly band starts at y = -20 with 36
// px corners, so its rounding ends at 16, above the disc's top at 22, and only straight sides
// show. The outline is stroked after the clip is lifted, so belly and spots cannot cover it, and
// the disc is traced again because cairo_clip uses up the path.
void Body(cairo_t* cr) {
    auto disc = [](cairo_t* c) { Ellipse(c, kMid, kMid, 106, 106); };
    Toon(cr, disc, kSkin, Ink{0, 0.16, 10, 12, 0.5, true, {}});
    cairo_save(cr);
    disc(cr);
    cairo_clip(cr);
    // The belly runs along the way the segment moves; spots on both flanks.
    RoundedRect(cr, kMid - 36, -20, 72, kPart + 40, 36);
    kBelly.Use(cr);
    cairo_fill(cr);
    for (double y : {kMid - 46, kMid + 40}) {
        for (double x : {kMid - 74, kMid + 74}) {
            Ellipse(cr, x, y, 14, 18);
            kSpot.Use(cr);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    disc(cr);
    OutlineOf(kSkin).Use(cr);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

// (lookX, lookY) is a direction of length 1 at most. The pupil's centre moves 0.35 r and its
// radius is 0.52 r, so it reaches 0.87 r and stays within the white. The small glint moves with
// the pupil, up and to its left.
void Eye(cairo_t* cr, double x, double y, double r, double lookX, double lookY) {
    Toon(
        cr, [&](cairo_t* c) { Ellipse(c, x, y, r, r); }, Color::Hex("#ffffff"),
        Ink{6, 0, 0, 0, 0, false, OutlineOf(kSkin)});
    Ellipse(cr, x + lookX * r * 0.35, y + lookY * r * 0.35, r * 0.52, r * 0.52);
    Color::Hex("#2b1a3e").Use(cr);
    cairo_fill(cr);
    Ellipse(cr, x + lookX * r * 0.35 - r * 0.18, y + lookY * r * 0.35 - r * 0.2, r * 0.18,
            r * 0.18);
    Color::Hex("#ffffff").Use(cr);
    cairo_fill(cr);
}

// The head seen from above, its snout up: a forked tongue in front, eyes looking ahead.
void Head(cairo_t* cr) {
    const double cy = kMid + 14;
    // The tongue, under the head.
    cairo_new_path(cr);
    // The stem begins at y = 72, inside the head whose top point is at 42, so the head painted
    // later hides its root. Stem and both tips form one path and are stroked together.
    cairo_move_to(cr, kMid, cy - 70);
    cairo_line_to(cr, kMid, 22);
    cairo_move_to(cr, kMid, 30);
    cairo_line_to(cr, kMid - 14, 8);
    cairo_move_to(cr, kMid, 30);
    cairo_line_to(cr, kMid + 14, 8);
    OutlinedStroke(cr, Color::Hex("#ff4d6d"), 14, 3);
    auto shape = [cy](cairo_t* c) {
        SmoothClosed(c, {{kMid, cy - 100},
                         {kMid + 78, cy - 74},
                         {kMid + 108, cy + 6},
                         {kMid + 86, cy + 82},
                         {kMid, cy + 104},
                         {kMid - 86, cy + 82},
                         {kMid - 108, cy + 6},
                         {kMid - 78, cy - 74}});
    };
    Toon(cr, shape, kSkin, Ink{8, 0.16, 10, 12, 0.6, true, {}});
    // A lighter crown stripe continues the body's belly.
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    // This ellipse runs from y = 192 to 284, past the back of the head, so the clip to the head's
    // shape is what ends it.
    Ellipse(cr, kMid, cy + 96, 40, 46);
    kBelly.Use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    for (double x : {kMid - 60, kMid + 60}) {
        Ellipse(cr, x, cy + 36, 20, 12);
        Color::Hex("#ff8fb1").Alpha(0.7).Use(cr);
        cairo_fill(cr);
    }
    for (double x : {kMid - 12, kMid + 12}) {
        Ellipse(cr, x, cy - 78, 4, 5);
        kSpot.Darker(0.3).Use(cr);
        cairo_fill(cr);
    }
    Eye(cr, kMid - 46, cy - 22, 32, 0, -1);
    Eye(cr, kMid + 46, cy - 22, 32, 0, -1);
}

// The head facing the player, dizzy after the crash: crossed eyes, a wobbly mouth, stars.
void DizzyHead(cairo_t* cr) {
    const double cy = kMid + 10;
    auto shape = [cy](cairo_t* c) { Ellipse(c, kMid, cy, 104, 96); };
    Toon(cr, shape, kSkin, Ink{8, 0.16, 10, 12, 0.6, true, {}});
    for (double x : {kMid - 44, kMid + 44}) {
        Line(cr, x - 18, cy - 34, x + 18, cy - 2, 11, Color::Hex("#2b1a3e"));
        Line(cr, x + 18, cy - 34, x - 18, cy - 2, 11, Color::Hex("#2b1a3e"));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 40, cy + 44);
    // Both curves meet at (kMid + 6, cy + 44), and their control points lie in turn above and
    // below that height, which gives the wave.
    cairo_curve_to(cr, kMid - 20, cy + 28, kMid - 10, cy + 60, kMid + 6, cy + 44);
    cairo_curve_to(cr, kMid + 20, cy + 30, kMid + 30, cy + 58, kMid + 42, cy + 44);
    Color::Hex("#2b1a3e").Use(cr);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    for (double x : {kMid - 76, kMid + 76}) {
        Ellipse(cr, x, cy + 26, 18, 11);
        Color::Hex("#ff8fb1").Alpha(0.7).Use(cr);
        cairo_fill(cr);
    }
    for (auto [x, y, r] :
         {std::tuple{44.0, 40.0, 22.0}, {214.0, 30.0, 18.0}, {228.0, 100.0, 14.0}}) {
        Toon(
            cr,
            [&](cairo_t* c) {
                // Ten points 36 degrees apart, starting straight up, alternate between r and 0.45
                // r and make a five-pointed star. On an empty path the first cairo_line_to acts as
                // a move.
                for (int k = 0; k < 10; ++k) {
                    double a = -M_PI / 2 + k * M_PI / 5, rr = k % 2 == 0 ? r : r * 0.45;
                    cairo_line_to(c, x + rr * std::cos(a), y + rr * std::sin(a));
                }
                cairo_close_path(c);
            },
            Color::Hex("#ffcc2e"), Ink{4, 0, 0, 0, 0, true, {}});
    }
}

// The food: a glowing bubble with a note, on which the beat's icon is shown.
void Food(cairo_t* cr) {
    // The glow is painted over the whole canvas but fades to zero at 126 px from the middle, 2 px
    // short of the edge, so the sprite shows no square border.
    RadialSource(cr, kMid, kMid, 40, 126,
                 {{0, {1, 0.95, 0.55, 0.9}}, {0.6, {1, 0.85, 0.3, 0.45}}, {1, {1, 0.8, 0.2, 0}}});
    cairo_paint(cr);
    Toon(
        cr, [](cairo_t* c) { Ellipse(c, kMid, kMid, 84, 84); }, Color::Hex("#fff8ee"),
        Ink{8, 0.08, 6, 8, 0.6, false, Color::Hex("#ff5fa8")});
    Glyph(cr, "music", kMid, kMid, 96, Color::Hex("#ff5fa8"));
    for (auto [x, y] : {std::pair{40.0, 52.0}, {214.0, 70.0}, {60.0, 210.0}, {200.0, 200.0}}) {
        cairo_new_path(cr);
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4, rr = k % 2 == 0 ? 16 : 5;
            cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        }
        cairo_close_path(cr);
        Color::Hex("#ffffff").Use(cr);
        cairo_fill(cr);
    }
}

}  // namespace

std::vector<std::string> SnakePartNames() {
    std::vector<std::string> names;
    for (const auto& [dir, angle] : kDirections) {
        names.push_back(std::string("head_") + dir);
        names.push_back(std::string("body_") + dir);
    }
    names.push_back("head_dizzy");
    names.push_back("food");
    return names;
}

// An error from the map icons is not caught here, so then no files are returned at all.
std::map<std::string, std::vector<uint8_t>> SnakeFiles(const std::string& sourceDir) {
    SheetBuilder sheet;
    for (const auto& [dir, angle] : kDirections) {
        sheet.AddWhole(std::string("head_") + dir, Turned(angle, Head));
        sheet.AddWhole(std::string("body_") + dir, Turned(angle, Body));
    }
    sheet.AddWhole("head_dizzy", Turned(0, DizzyHead));
    sheet.AddWhole("food", Turned(0, Food));
    // At 256 pixels per unit each part measures exactly one unit, the size of a board cell.
    auto files = sheet.Build(1024, kPart).Files("MiniGameSnake/SnakeParts");
    // merge leaves an entry behind when its key is already present; the three sheets use different
    // paths, so none is lost.
    files.merge(SnakeTileFiles());
    files.merge(SnakeMapIconFiles(sourceDir));
    return files;
}

}  // namespace contentgen::art
