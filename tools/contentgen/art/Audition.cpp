/*
 * Draws the sprites of the Audition mini-game and returns them as maps from file path to bytes,
 * leaving the writing to the caller. AuditionFiles packs the shared sprites into one sheet and
 * adds three separate badge pictures; AuditionModeFiles makes a sheet for one theme, with a
 * backdrop, dance frames and the animation text that refers to them. The drawing helpers work
 * through cairo's current path: one function lays it, then strokes and fills paint it from the
 * outline inwards. Whether a step keeps or clears that path matters to whatever is drawn next.
 */
#include "tools/contentgen/art/Audition.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/art/Characters.h"
#include "tools/contentgen/art/Glyphs.h"
#include "tools/contentgen/art/Sheet.h"
#include "tools/contentgen/core/Random.h"

namespace contentgen::art {

namespace {

// --- shared strokes ---

void LinearFill(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<std::pair<double, const char*>> stops) {
    // The path survives this fill so that the caller can clip to it or stroke it. Before an
    // unrelated shape it has to be cleared with cairo_new_path or used up by a clip.
    std::vector<Stop> colours;
    for (const auto& [at, hex] : stops) colours.push_back({at, Color::Hex(hex)});
    LinearSource(cr, x0, y0, x1, y1, colours);
    cairo_fill_preserve(cr);
}

// Half of the width falls outside the path, and a fill painted afterwards hides the inner half: a
// width of 14 leaves a 7 px outline. Pass false for the last use of a path, or the next shape is
// added to it.
void StrokePath(cairo_t* cr, const Color& c, double width, bool preserve = true) {
    c.Use(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (preserve)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}

// --- arrows and nodes ---

// A chunky arrow pointing up in a box of `s` px centred on (cx, cy).
void ArrowPath(cairo_t* cr, double cx, double cy, double s) {
    // Offsets are fractions of the box, with y pointing down. For s = 100 around (64, 64) the tip
    // is at y = 20 and the foot at y = 106.
    const double pts[][2] = {{0, -0.44},    {0.42, 0.0},  {0.17, 0.0}, {0.17, 0.42},
                             {-0.17, 0.42}, {-0.17, 0.0}, {-0.42, 0.0}};
    cairo_new_path(cr);
    // After cairo_new_path there is no current point, so the first line_to acts as a move_to.
    for (const auto& p : pts) cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
    cairo_close_path(cr);
}

// Three hex colours filled by position: the top and bottom of the face gradient, then the outline.
struct ArrowInk {
    const char* top;
    const char* bottom;
    const char* line;
};

std::shared_ptr<Canvas> Arrow(const ArrowInk& ink) {
    auto c = std::make_shared<Canvas>(128, 128);
    cairo_t* cr = c->cr();
    // A soft drop shadow, then the outline, the gradient face and a shine on the head.
    cairo_save(cr);
    // The 5 px drop is in force while the path is laid, and the restore below ends it for the
    // arrow proper. The shadow's lowest edge is 106 + 5 + 8 = 119, inside the 128 px canvas.
    cairo_translate(cr, 0, 5);
    ArrowPath(cr, 64, 64, 100);
    StrokePath(cr, Color::Hex(ink.line).Alpha(0.35), 16, false);
    cairo_restore(cr);
    ArrowPath(cr, 64, 64, 100);
    StrokePath(cr, Color::Hex(ink.line), 14);
    // The gradient runs from the tip at 20 to the foot at 106, so both end colours are reached on
    // the face.
    LinearFill(cr, 0, 20, 0, 106, {{0, ink.top}, {1, ink.bottom}});
    cairo_new_path(cr);
    cairo_save(cr);
    ArrowPath(cr, 64, 64, 100);
    // The clip uses up the path and holds the shine inside the arrow; the restore lifts it.
    cairo_clip(cr);
    cairo_move_to(cr, 64, 20);
    cairo_line_to(cr, 100, 58);
    cairo_line_to(cr, 28, 58);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    return c;
}

std::shared_ptr<Canvas> NodeFrame(const char* fill, const char* border, const char* glow) {
    auto c = std::make_shared<Canvas>(144, 144);
    cairo_t* cr = c->cr();
    // A null glow means a plain node. Otherwise the light goes down first and reaches the canvas
    // edge, so it shows in the 12 px margin around the frame.
    if (glow) Glow(cr, 72, 72, 72, Color::Hex(glow), 0.55);
    RoundedRect(cr, 12, 12, 120, 120, 32);
    StrokePath(cr, Color::Hex("#120a26"), 10);
    Color::Hex(fill).Use(cr);
    // The opaque fill covers the inner half of the dark stroke, leaving 5 px of it outside.
    cairo_fill_preserve(cr);
    cairo_new_path(cr);
    // Inset to 19 and 5 px wide, the border covers 16.5 to 21.5, so a narrow ring of the fill
    // stays between it and the dark outline.
    RoundedRect(cr, 19, 19, 106, 106, 26);
    StrokePath(cr, Color::Hex(border), 5, false);
    // Light from above on the inner rim.
    RoundedRect(cr, 24, 22, 96, 30, 14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_fill(cr);
    return c;
}

// --- words ---

struct WordInk {
    const char* name;
    const char* text;
    double size;
    const char* top;
    const char* bottom;
    const char* line;
};

// (x, y) is the start of the baseline, not a corner of the text. Leaves the path unpainted, so
// that the caller can stroke and fill the same letters several times.
void WordPath(cairo_t* cr, const std::string& text, double size, double x, double y) {
    cairo_select_font_face(cr, "Cherry Bomb", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
}

std::shared_ptr<Canvas> Word(const WordInk& w) {
    // Measure first: the canvas fits the word with room for the outline and shadow.
    cairo_text_extents_t e;
    {
        // The tiny canvas serves as a context to measure in, because the real one cannot be made
        // before its size is known. Face and size must match those in WordPath, or the word no
        // longer fits its canvas.
        Canvas probe(8, 8);
        cairo_select_font_face(probe.cr(), "Cherry Bomb", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(probe.cr(), w.size);
        cairo_text_extents(probe.cr(), w.text, &e);
    }
    // The widest stroke, 26, reaches 13 px out and the shadow drops 8 more, 21 in all, which fits
    // in 30. The extra 8 in the height makes up for the drop.
    const double pad = 30;
    const int width = static_cast<int>(std::ceil(e.width + 2 * pad));
    const int height = static_cast<int>(std::ceil(e.height + 2 * pad + 8));
    auto c = std::make_shared<Canvas>(width, height);
    cairo_t* cr = c->cr();
    // The bearings lead from the baseline start to the top left of the ink, so subtracting them
    // puts the ink exactly at the padding. With a y_bearing of -110 the baseline is at 140 and the
    // letters start at 30.
    const double x = pad - e.x_bearing, y = pad - e.y_bearing;
    cairo_save(cr);
    cairo_translate(cr, 0, 8);
    WordPath(cr, w.text, w.size, x, y);
    StrokePath(cr, Color::Hex(w.line).Alpha(0.45), 26, false);
    cairo_restore(cr);
    WordPath(cr, w.text, w.size, x, y);
    // The three paints share one path, widest first: the dark stroke reaches 12 px out, the white
    // one covers the inner 4.5 and the gradient covers the letters, leaving 7.5 px dark around a
    // white rim.
    StrokePath(cr, Color::Hex(w.line), 24);
    StrokePath(cr, Color::Hex("#ffffff"), 9);
    LinearFill(cr, 0, y + e.y_bearing, 0, y + e.y_bearing + e.height, {{0, w.top}, {1, w.bottom}});
    cairo_save(cr);
    // Clips to the letters, whose path LinearFill kept. The rectangle then lightens the upper 42
    // percent of their height and cannot spill onto the outline.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, width, y + e.y_bearing + e.height * 0.42);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    return c;
}

// --- timer and ring ---

std::shared_ptr<Canvas> TimerFrame() {
    auto c = std::make_shared<Canvas>(200, 80);
    cairo_t* cr = c->cr();
    // A radius of 35 is half the 70 px height, so the ends are full half circles.
    RoundedRect(cr, 5, 5, 190, 70, 35);
    StrokePath(cr, Color::Hex("#120a26"), 8);
    Color::Hex("#2a1f4e").Alpha(0.95).Use(cr);
    cairo_fill_preserve(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 11, 11, 178, 58, 29);
    StrokePath(cr, Color::Hex("#5a4a9a"), 3, false);
    return c;
}

std::shared_ptr<Canvas> TimerFill() {
    auto c = std::make_shared<Canvas>(880, 44);
    cairo_t* cr = c->cr();
    RoundedRect(cr, 0, 0, 880, 44, 22);
    // Red at the left end: what is left of an almost empty bar warns.
    LinearFill(cr, 0, 0, 880, 0,
               {{0, "#ff4d5e"}, {0.3, "#ff9a2e"}, {0.55, "#ffdd3a"}, {1, "#4be07e"}});
    // The bar's own path, kept by the fill, becomes the clip. Without it the full-width shade at
    // the bottom would square off the round ends.
    cairo_clip(cr);
    // A shine along the top and a shade along the bottom make it a tube.
    RoundedRect(cr, 16, 5, 848, 12, 6);
    Color{1, 1, 1, 0.35}.Use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 34, 880, 10);
    Color{0, 0, 0, 0.12}.Use(cr);
    cairo_fill(cr);
    return c;
}

std::shared_ptr<Canvas> Stopwatch() {
    auto c = std::make_shared<Canvas>(112, 112);
    cairo_t* cr = c->cr();
    // The button goes first: it reaches down to y = 22 and the dial starts at 20, so the dial
    // covers the join.
    Toon(
        cr, [](cairo_t* cc) { RoundedRect(cc, 46, 6, 20, 16, 5); }, Color::Hex("#ffcc2e"));
    Toon(
        cr, [](cairo_t* cc) { Ellipse(cc, 56, 62, 42, 42); }, Color::Hex("#ffffff"),
        Ink{7, 0.1, 6, 8, 0.2, false, Color::Hex("#3b2a55")});
    Line(cr, 56, 62, 56, 34, 8, Color::Hex("#ff4d5e"));
    Line(cr, 56, 62, 74, 70, 7, Color::Hex("#3b2a55"));
    // The hub comes last to hide where the two hands meet.
    Ellipse(cr, 56, 62, 6, 6);
    Color::Hex("#3b2a55").Use(cr);
    cairo_fill(cr);
    return c;
}

std::shared_ptr<Canvas> RingBack() {
    auto c = std::make_shared<Canvas>(340, 340);
    cairo_t* cr = c->cr();
    Ellipse(cr, 170, 170, 160, 160);
    StrokePath(cr, Color::Hex("#120a26"), 10);
    Color::Hex("#2a1f4e").Use(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The track is centred on radius 126 and 30 px wide, covering 111 to 141. RingFill uses the
    // same centre, radius and width so that it lies exactly on this track; change them together.
    cairo_arc(cr, 170, 170, 126, 0, 2 * M_PI);
    StrokePath(cr, Color::Hex("#3d2f70"), 30, false);
    return c;
}

std::shared_ptr<Canvas> RingFill() {
    auto c = std::make_shared<Canvas>(340, 340);
    cairo_t* cr = c->cr();
    cairo_new_path(cr);
    cairo_arc(cr, 170, 170, 126, 0, 2 * M_PI);
    LinearSource(cr, 0, 40, 0, 300, {{0, {1.0, 0.86, 0.25}}, {1, {1.0, 0.45, 0.35}}});
    cairo_set_line_width(cr, 30);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The shine covers 129.5 to 136.5, within the outer half of the ring.
    cairo_arc(cr, 170, 170, 133, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    return c;
}

// --- result pictures ---

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    // Starts at the bottom tip, goes up the left lobe to the dent in the middle and mirrors back
    // down the right. For s = 200 around y = 116 the tip is at 200, the dent at 68 and the lobes
    // reach up to 24.
    cairo_move_to(cr, cx, cy + 0.42 * s);
    cairo_curve_to(cr, cx - 0.55 * s, cy + 0.02 * s, cx - 0.52 * s, cy - 0.46 * s, cx - 0.24 * s,
                   cy - 0.46 * s);
    cairo_curve_to(cr, cx - 0.08 * s, cy - 0.46 * s, cx, cy - 0.34 * s, cx, cy - 0.24 * s);
    cairo_curve_to(cr, cx, cy - 0.34 * s, cx + 0.08 * s, cy - 0.46 * s, cx + 0.24 * s,
                   cy - 0.46 * s);
    cairo_curve_to(cr, cx + 0.52 * s, cy - 0.46 * s, cx + 0.55 * s, cy + 0.02 * s, cx,
                   cy + 0.42 * s);
    cairo_close_path(cr);
}

std::shared_ptr<Canvas> Heart() {
    auto c = std::make_shared<Canvas>(220, 220);
    Toon(
        c->cr(), [](cairo_t* cc) { HeartPath(cc, 110, 116, 200); }, Color::Hex("#ff4d6d"),
        Ink{8, 0.18, 14, 14, 0.45, true, {}});
    return c;
}

std::shared_ptr<Canvas> HeartBroken() {
    auto c = std::make_shared<Canvas>(260, 230);
    cairo_t* cr = c->cr();
    // The two halves of a grey heart split along a zigzag, leaning apart.
    const double zig[][2] = {{0, -0.26},    {-0.06, -0.12}, {0.05, 0.0},
                             {-0.05, 0.12}, {0.03, 0.24},   {0, 0.44}};
    // Each pass draws the same whole heart, clipped to one side of the crack. Both passes use the
    // same zigzag, so the edges would fit if pushed together.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Read the transforms from the last to the first: the heart's centre moves to the origin,
        // turns by 0.12 rad (about 7 degrees) and lands 12 px to its side. The left half tilts
        // left and the right half right, since a positive angle turns clockwise with y down.
        cairo_translate(cr, 130 + side * 12, 120);
        cairo_rotate(cr, side * 0.12);
        cairo_translate(cr, -130, -120);
        cairo_new_path(cr);
        cairo_move_to(cr, 130, -20);
        for (const auto& z : zig) cairo_line_to(cr, 130 + z[0] * 200, 120 + z[1] * 200);
        cairo_line_to(cr, 130, 250);
        // The outer corners lie far beyond the heart, so that the zigzag alone cuts it.
        cairo_line_to(cr, side < 0 ? -20 : 280, 250);
        cairo_line_to(cr, side < 0 ? -20 : 280, -20);
        cairo_close_path(cr);
        cairo_clip(cr);
        Toon(
            cr, [](cairo_t* cc) { HeartPath(cc, 130, 120, 200); }, Color::Hex("#9aa0bc"),
            Ink{8, 0.2, 12, 12, 0.3, true, {}});
        // Drops the clip along with the transform. Clips intersect, so without this the second
        // half would be cut by the first one's clip too.
        cairo_restore(cr);
    }
    return c;
}

std::shared_ptr<Canvas> Trophy() {
    auto c = std::make_shared<Canvas>(360, 380);
    cairo_t* cr = c->cr();
    const Color gold = Color::Hex("#ffc83a");
    const Ink ink{8, 0.2, 14, 12, 0.5, true, {}};
    // Handles behind the cup.
    for (int side : {-1, 1}) {
        // Whole circles, centred at x = 72 and 288; the cup, from 74 to 286, is painted over their
        // inner parts.
        cairo_new_path(cr);
        cairo_arc(cr, 180 + side * 108, 120, 44, 0, 2 * M_PI);
        OutlinedStroke(cr, gold, 30, 8);
    }
    Toon(
        cr,
        [](cairo_t* cc) {
            cairo_move_to(cc, 74, 50);
            cairo_line_to(cc, 286, 50);
            cairo_curve_to(cc, 286, 190, 240, 236, 180, 240);
            cairo_curve_to(cc, 120, 236, 74, 190, 74, 50);
            cairo_close_path(cc);
        },
        gold, ink);
    // From here each part starts a little above the end of the one before, so no gap shows: the
    // stem at 232 under a cup ending at 240, the upper base at 290, the lower base at 326.
    Toon(
        cr, [](cairo_t* cc) { RoundedRect(cc, 158, 232, 44, 64, 10); }, gold.Darker(0.1), ink);
    Toon(
        cr, [](cairo_t* cc) { RoundedRect(cc, 104, 290, 152, 44, 14); }, Color::Hex("#8a5cf6"),
        ink);
    Toon(
        cr, [](cairo_t* cc) { RoundedRect(cc, 84, 326, 192, 40, 14); }, Color::Hex("#6a3fd6"), ink);
    // A star on the cup.
    Toon(
        cr, [](cairo_t* cc) { StarPath(cc, 180, 128, 46, 20); }, Color::Hex("#fff6c0"),
        Ink{5, 0.1, 4, 4, 0, true, {}});
    // Shine down the left of the bowl.
    cairo_new_path(cr);
    RoundedRect(cr, 98, 64, 22, 110, 11);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    return c;
}

std::shared_ptr<Canvas> Burst() {
    auto c = std::make_shared<Canvas>(640, 640);
    cairo_t* cr = c->cr();
    for (int k = 0; k < 18; ++k) {
        // A ray spans 10 degrees and the next starts 20 degrees on, so rays and gaps are equally
        // wide: k = 1 covers 20 to 30 degrees.
        double a0 = k * 2 * M_PI / 18, a1 = a0 + M_PI / 18;
        cairo_move_to(cr, 320, 320);
        cairo_arc(cr, 320, 320, 320, a0, a1);
        cairo_close_path(cr);
    }
    // The rays form one path and are filled once, sharing a gradient that fades to nothing at
    // radius 320, the canvas edge.
    RadialSource(cr, 320, 320, 40, 320, {{0, {1, 0.95, 0.7, 0.75}}, {1, {1, 0.85, 0.4, 0}}});
    cairo_fill(cr);
    Glow(cr, 320, 320, 220, Color::Hex("#fff4c8"), 0.6);
    return c;
}

std::shared_ptr<Canvas> Star() {
    auto c = std::make_shared<Canvas>(128, 128);
    Toon(
        c->cr(), [](cairo_t* cc) { StarPath(cc, 64, 68, 58, 26); }, Color::Hex("#ffd23f"),
        Ink{6, 0.15, 8, 8, 0.4, true, {}});
    return c;
}

// --- difficulty badges ---

std::vector<uint8_t> DifficultyBadge(const std::string& label, const char* colour, int stars) {
    Canvas c(260, 96);
    cairo_t* cr = c.cr();
    Color col = Color::Hex(colour);
    Toon(
        cr, [](cairo_t* cc) { RoundedRect(cc, 6, 8, 248, 80, 40); }, col,
        Ink{6, 0.14, 0, -8, 0.2, true, {}});
    // One to three lit stars for the difficulty, on the left.
    for (int k = 0; k < 3; ++k) {
        // The stars sit at x = 36, 62 and 88. With stars = 2 the first two are bright and the
        // third is a darker shade of the badge; a count above 3 looks like 3.
        StarPath(cr, 36 + 26 * k, 48, 13, 6);
        (k < stars ? Color::Hex("#fff6c0") : col.Darker(0.35)).Use(cr);
        cairo_fill(cr);
    }
    Text(cr, label, 166, 49, 36, Color::Hex("#ffffff"), 8, OutlineOf(col), "Cherry Bomb");
    return c.Png();
}

// --- card pictures ---

constexpr int kModeW = 440, kModeH = 320;

std::shared_ptr<Canvas> ModeBackdrop(const ThemeDef& theme) {
    auto c = std::make_shared<Canvas>(kModeW, kModeH);
    cairo_t* cr = c->cr();
    const Color bottom = Color::Hex(theme.cardBottom), accent = Color::Hex(theme.accent);
    cairo_rectangle(cr, 0, 0, kModeW, kModeH);
    LinearFill(cr, 0, 0, 0, kModeH, {{0, theme.cardTop.c_str()}, {1, theme.cardBottom.c_str()}});
    // The rectangle's path survived LinearFill; it must go before other shapes are laid.
    cairo_new_path(cr);
    // A spotlight on the stage and music notes in the air, placed by the theme.
    Glow(cr, kModeW / 2.0, kModeH * 0.55, kModeW * 0.55, Color::Hex("#ffffff"), 0.35);
    Rng rng(theme.name, 11);
    for (int k = 0; k < 12; ++k) {
        // The draws come from one sequence, so adding or removing one moves every later note.
        const double x = rng.Range(0, kModeW), y = rng.Range(0, kModeH * 0.65);
        Glyph(cr, "music", x, y, rng.Range(22, 44), accent.Alpha(rng.Range(0.2, 0.4)));
    }
    // The stage is the cap of a wide ellipse centred 50 px below the picture: its top is at 320 +
    // 50 - 120 = 250, and it is broad enough to reach both sides.
    Ellipse(cr, kModeW / 2.0, kModeH + 50, kModeW * 0.7, 120);
    Color(bottom.Darker(0.25)).Alpha(0.6).Use(cr);
    cairo_fill(cr);
    return c;
}

}  // namespace

// Must name the same sprites as AuditionFiles adds to its sheet, in whatever order. The difficulty
// badges are absent because they are files of their own.
std::vector<std::string> AuditionSpriteNames() {
    return {"node_bg",      "arrow",       "arrow_right", "arrow_wrong",  "mark_right",
            "mark_wrong",   "timer_frame", "timer_fill",  "stopwatch",    "word_perfect",
            "word_amazing", "word_great",  "word_cool",   "word_ready",   "word_go",
            "ring_back",    "ring_fill",   "heart",       "heart_broken", "trophy",
            "burst",        "star"};
}

std::map<std::string, std::vector<uint8_t>> AuditionFiles() {
    SheetBuilder sheet;
    sheet.AddWhole("node_bg", NodeFrame("#2b2052", "#5a4a9a", nullptr));
    sheet.AddWhole("mark_right", NodeFrame("#1d5e3a", "#4dff8a", "#3ccf6e"));
    sheet.AddWhole("mark_wrong", NodeFrame("#66202c", "#ff5d6e", "#ff4d5e"));
    sheet.AddWhole("arrow", Arrow({"#fff27a", "#ff9a1e", "#5a2a00"}));
    sheet.AddWhole("arrow_right", Arrow({"#d8ffd0", "#3ccf6e", "#0d4a22"}));
    sheet.AddWhole("arrow_wrong", Arrow({"#ffd0d4", "#ff4d5e", "#5a0d16"}));
    // Borders of 38 px leave 4 of the 80 px of height to stretch.
    sheet.AddWhole("timer_frame", TimerFrame(), 0.5, 0.5, {38, 38, 38, 38});
    sheet.AddWhole("timer_fill", TimerFill());
    sheet.AddWhole("stopwatch", Stopwatch());
    const WordInk words[] = {
        {"word_perfect", "Perfect!", 150, "#fff27a", "#ff9a00", "#5a1a8a"},
        {"word_amazing", "Amazing!", 150, "#ffc6ec", "#ff3fa4", "#5a0d3a"},
        {"word_great", "Great", 150, "#b8f4ff", "#2f8cff", "#0d2a5a"},
        {"word_cool", "Cool", 150, "#d4ffb8", "#2fcf6a", "#0d4a22"},
        {"word_ready", "Ready?", 170, "#ffffff", "#ffd23f", "#3a1070"},
        {"word_go", "GO!", 230, "#c8ff8a", "#1fd15a", "#083a1a"},
    };
    for (const WordInk& w : words) sheet.AddWhole(w.name, Word(w));
    sheet.AddWhole("ring_back", RingBack());
    sheet.AddWhole("ring_fill", RingFill());
    sheet.AddWhole("heart", Heart());
    sheet.AddWhole("heart_broken", HeartBroken());
    sheet.AddWhole("trophy", Trophy());
    sheet.AddWhole("burst", Burst());
    sheet.AddWhole("star", Star());
    auto files = sheet.Build(2048, 100).Files("MiniGameAudition/Sprites");
    // Added after the sheet is built, so the badges stay separate pictures.
    files["DifficultlyIcon/easy.png"] = DifficultyBadge("EASY", "#3ccf6e", 1);
    files["DifficultlyIcon/medium.png"] = DifficultyBadge("MEDIUM", "#ff9a2e", 2);
    files["DifficultlyIcon/hard.png"] = DifficultyBadge("HARD", "#ff4d5e", 3);
    return files;
}

std::map<std::string, std::vector<uint8_t>> AuditionModeFiles(const BandTable& table,
                                                              const ThemeDef& theme) {
    const std::string path = "MiniGameAudition/Modes/" + theme.name;
    SheetBuilder sheet;
    sheet.AddWhole("bg", ModeBackdrop(theme));
    // The drums, the melody and the voice of the band, as on the theme's home card.
    auto beats = table.BeatsOf(theme.name);
    struct Spot {
        size_t index;
        double x, y, ppu;
    };
    // Later spots are painted over earlier ones, so the middle figure, the largest at 52, stands
    // in front. The index counts in the theme's beat list.
    const Spot spots[] = {{0, 88, 306, 44}, {8, 352, 306, 44}, {6, 220, 314, 52}};
    std::vector<Character> band;
    // An index past the end falls back to the last beat: with 5 beats, 8 and 6 both become 4. The
    // theme needs at least one beat, because size() - 1 wraps around on an empty list.
    for (const Spot& s : spots)
        band.push_back(MakeCharacter(theme, *beats[std::min(s.index, beats.size() - 1)]));
    nlohmann::json frames = nlohmann::json::array();
    for (int f = 0; f < kAuditionDanceFrames; ++f) {
        auto frame = std::make_shared<Canvas>(kModeW, kModeH);
        cairo_t* cr = frame->cr();
        // One loop of the frames is one step of the theme, so the bob keeps the theme's tempo.
        const double t = theme.timeLoop * f / kAuditionDanceFrames;
        for (size_t k = 0; k < band.size(); ++k) {
            // The shadow is painted before the figure so that the feet cover it.
            Ellipse(cr, spots[k].x, spots[k].y - 4, 48, 10);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
            cairo_fill(cr);
            band[k].rig.Draw(cr, band[k].parts, "Play", t, spots[k].x, spots[k].y, spots[k].ppu);
        }
        const std::string name = "dance_" + std::to_string(f);
        sheet.AddWhole(name, frame);
        // Sheet path and sprite name, joined by a comma; the order of the entries is the order of
        // play.
        frames.push_back(path + "," + name);
    }
    auto files = sheet.Build(2048, 100).Files(path);
    // Dividing by timeLoop makes one pass through the frames last one step: 16 frames over 2 s
    // play at 8 per second. In this JSON library a braced list becomes an object when each element
    // is a pair starting with a string, so the doubled braces around "Dance" are needed.
    nlohmann::json anim = {{"fps", kAuditionDanceFrames / theme.timeLoop},
                           {"states", {{"Dance", {{"frames", frames}, {"loop", true}}}}}};
    std::string text = anim.dump(1) + "\n";
    files[path + ".frames"] = std::vector<uint8_t>(text.begin(), text.end());
    return files;
}

}  // namespace contentgen::art
