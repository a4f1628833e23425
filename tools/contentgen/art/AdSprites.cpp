/*
 * Draws nine small ad shapes in code, each on its own canvas, and hands them to the caller's sheet
 * builder under fixed names. The helpers share no state: each makes a canvas, lays cairo paths on
 * it and paints them in order, so later shapes cover earlier ones. AddAdSprites is where they come
 * together, with stretch borders for three of them. AdSpriteNames repeats the same names by hand,
 * so a sprite added or renamed in one must be changed in the other.
 */
#include "tools/contentgen/art/AdSprites.h"

#include <memory>

#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/art/Sheet.h"

namespace contentgen::art {
namespace {

// Paints the current path and clears it, so the next shape starts from an empty path.
void Fill(cairo_t* cr, const Color& c) {
    c.Use(cr);
    cairo_fill(cr);
}

// A white card on a soft shadow, with a thin grey edge: the body of every test creative.
std::shared_ptr<Canvas> Card() {
    auto card = std::make_shared<Canvas>(128, 128);
    cairo_t* cr = card->cr();
    // The shadow: a few widening rounded rectangles of faint black, a little lower.
    for (int k = 4; k >= 1; --k) {
        // The layers overlap, so the shade deepens towards the card. At k = 4 the rectangle runs
        // from y 7.2 to 127.2, just inside the 128 px canvas; below the card it shows more than
        // above.
        RoundedRect(cr, 10 - k * 1.5, 12 - k * 1.2, 108 + k * 3, 108 + k * 3, 22 + k * 1.5);
        Fill(cr, Color{0, 0, 0, 0.05});
    }
    RoundedRect(cr, 10, 10, 108, 108, 22);
    Fill(cr, Color::Hex("#ffffff"));
    // A stroke is centred on its path: inset by 1 and 2 px wide, it covers 10 to 12 and ends flush
    // with the card's edge.
    RoundedRect(cr, 11, 11, 106, 106, 21);
    Color::Hex("#dadce0").Use(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return card;
}

// The shape fills its canvas to the edge. A radius of half the height makes a pill, and on a
// square canvas a circle.
std::shared_ptr<Canvas> WhiteShape(int w, int h, double radius) {
    auto c = std::make_shared<Canvas>(w, h);
    RoundedRect(c->cr(), 0, 0, w, h, radius);
    Fill(c->cr(), Color::Hex("#ffffff"));
    return c;
}

std::shared_ptr<Canvas> Cross() {
    auto c = std::make_shared<Canvas>(64, 64);
    Line(c->cr(), 19, 19, 45, 45, 7, Color::Hex("#ffffff"));
    Line(c->cr(), 45, 19, 19, 45, 7, Color::Hex("#ffffff"));
    return c;
}

std::shared_ptr<Canvas> Chevron() {
    auto c = std::make_shared<Canvas>(64, 64);
    cairo_t* cr = c->cr();
    // One path for both arms gives the corner at (32, 42) a round join.
    cairo_move_to(cr, 14, 24);
    cairo_line_to(cr, 32, 42);
    cairo_line_to(cr, 50, 24);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 7);
    Color::Hex("#ffffff").Use(cr);
    cairo_stroke(cr);
    return c;
}

// The choices mark every ad carries: a light-blue rounded triangle with an "i".
std::shared_ptr<Canvas> Choices() {
    auto c = std::make_shared<Canvas>(64, 64);
    cairo_t* cr = c->cr();
    cairo_move_to(cr, 12, 8);
    cairo_line_to(cr, 56, 32);
    cairo_line_to(cr, 12, 56);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    Color::Hex("#1ea7c9").Use(cr);
    // Filling keeps the path so that the stroke can follow it in the same colour. The 8 px stroke
    // adds 4 px around the triangle and its round joins soften the corners, taking the height from
    // 8..56 to 4..60.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    Ellipse(cr, 25, 21, 4.2, 4.2);
    Fill(cr, Color::Hex("#ffffff"));
    Line(cr, 25, 30, 25, 44, 6, Color::Hex("#ffffff"));
    return c;
}

// The test advertiser's app icon: a rounded square in a blue-to-teal gradient with a white
// play mark.
std::shared_ptr<Canvas> Icon() {
    auto c = std::make_shared<Canvas>(192, 192);
    cairo_t* cr = c->cr();
    RoundedRect(cr, 4, 4, 184, 184, 42);
    LinearSource(cr, 4, 4, 188, 188, {{0, {0.33, 0.55, 0.95}}, {1, {0.16, 0.72, 0.64}}});
    cairo_fill(cr);
    // The corners average x = 96.7, close to the middle of the 192 px icon, so the mark looks
    // centred although its box is not.
    cairo_move_to(cr, 76, 56);
    cairo_line_to(cr, 138, 96);
    cairo_line_to(cr, 76, 136);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 18);
    Color::Hex("#ffffff").Use(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    return c;
}

// The creative's picture: a calm landscape (sky, sun, two ranges of hills), the usual stand-in
// for an advertiser's image.
std::shared_ptr<Canvas> Picture() {
    auto c = std::make_shared<Canvas>(640, 336);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, 640, 336);
    LinearSource(cr, 0, 0, 0, 336, {{0, {0.74, 0.87, 0.98}}, {1, {0.93, 0.96, 0.99}}});
    cairo_fill(cr);
    Ellipse(cr, 470, 104, 44, 44);
    Fill(cr, Color::Hex("#ffd27a"));
    // The far hills come first, in the paler green, so that the near range covers their foot. Both
    // outlines run down to the bottom corners to close.
    cairo_move_to(cr, 0, 250);
    cairo_curve_to(cr, 120, 150, 220, 140, 330, 220);
    cairo_curve_to(cr, 420, 170, 520, 150, 640, 210);
    cairo_line_to(cr, 640, 336);
    cairo_line_to(cr, 0, 336);
    cairo_close_path(cr);
    Fill(cr, Color::Hex("#a9cdb4"));
    cairo_move_to(cr, 0, 300);
    cairo_curve_to(cr, 160, 220, 300, 240, 420, 280);
    cairo_curve_to(cr, 500, 260, 580, 250, 640, 270);
    cairo_line_to(cr, 640, 336);
    cairo_line_to(cr, 0, 336);
    cairo_close_path(cr);
    Fill(cr, Color::Hex("#6aa787"));
    return c;
}

}  // namespace

void AddAdSprites(SheetBuilder& sheet) {
    // The 40 px borders hold the shadow and the rounded corners, which end at 10 + 22 = 32, so
    // stretching leaves them intact.
    sheet.AddWhole("ad_card", Card(), 0.5, 0.5, {40, 40, 40, 40});
    // The 31 px borders leave 2 of the 64 px of height to stretch; 32 would leave none.
    sheet.AddWhole("ad_pill", WhiteShape(160, 64, 32), 0.5, 0.5, {32, 31, 32, 31});
    sheet.AddWhole("ad_round", WhiteShape(64, 64, 14), 0.5, 0.5, {20, 20, 20, 20});
    sheet.AddWhole("ad_circle", WhiteShape(96, 96, 48));
    sheet.AddWhole("ad_close", Cross());
    sheet.AddWhole("ad_chevron", Chevron());
    sheet.AddWhole("ad_choices", Choices());
    sheet.AddWhole("ad_icon", Icon());
    sheet.AddWhole("ad_image", Picture());
}

const std::vector<std::string>& AdSpriteNames() {
    // Built on the first call and kept for the program's life, so callers may hold the reference.
    static const std::vector<std::string> names = {"ad_card",    "ad_pill",  "ad_round",
                                                   "ad_circle",  "ad_close", "ad_chevron",
                                                   "ad_choices", "ad_icon",  "ad_image"};
    return names;
}

}  // namespace contentgen::art
