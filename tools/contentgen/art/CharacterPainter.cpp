/*
 * Turns a Look into the separate layers of a character. PaintCharacter first picks a Skeleton for
 * the species, then hands both to one painter per layer, and Paint runs each on its own square
 * canvas and records the box of its visible pixels. The canvases share one origin, so the layers
 * line up when their origins coincide. In painter coordinates x = 0 is the body's centre line, y =
 * 0 is about the ground and up is negative. Outfits and species are matched by string separately
 * in the colour helpers, Body, Legs, Arm and Back, so a new value has to be considered in each of
 * them.
 */
#include "tools/contentgen/art/CharacterPainter.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>

#include "tools/contentgen/art/PainterParts.h"

namespace contentgen::art {

using namespace paint;

namespace {

constexpr int kPartSize = 720;
// Leaves 360 px to either side of the origin, 640 above it and 80 below. Anything a painter draws
// beyond that falls off the canvas.
constexpr double kOriginX = 360, kOriginY = 640;

const Color kInkDeep{0.17, 0.1, 0.22, 1};

// Species is tested first, so a Look's `skin` only counts for species not listed here. Arm uses
// the result for bare forearms as well as hands.
Color HandColor(const Look& l) {
    if (l.species == "ghost") return Color::Hex("#f4f1ff");
    if (l.species == "rat") return Color::Hex("#ffb3c1");
    if (l.species == "fruit" || l.species == "creature") return Color::Hex("#ffffff");
    if (l.species == "cat") return Color::Hex("#f6a04d").Mix(l.role, 0.15);
    if (l.species == "dog") return Color::Hex("#e6a35c");
    if (l.species == "frog") return Color::Hex("#79cf5a");
    return l.skin;
}

// Except for the tank, these branches repeat the choices Body makes for `main`; change both
// together or the sleeves stop matching the torso. A tank returns the hand colour, which makes the
// whole arm look bare.
Color SleeveColor(const Look& l) {
    if (l.outfit == "tank") return HandColor(l);
    if (l.outfit == "tux") return Color::Hex("#2a2838");
    if (l.outfit == "uniform") return Color::Hex("#2f3b6e");
    if (l.outfit == "shirt" || l.outfit == "vest") return l.outfitColor2.Lighter(0.5);
    if (l.outfit == "overalls") return l.outfitColor2;
    if (l.outfit == "gown") return Color::Hex("#fffaf2");
    if (l.outfit == "robe") return l.outfitColor.Mix(Color::Hex("#ffffff"), 0.7);
    return l.outfitColor;
}

// One-piece outfits carry the torso colour down the legs. Overalls use outfitColor, the colour of
// their bib, while the torso and sleeves behind it use outfitColor2. Outfits without a branch get
// the fixed blue.
Color PantsColor(const Look& l) {
    if (l.outfit == "jumpsuit" || l.outfit == "onesie" || l.outfit == "tracksuit")
        return l.outfitColor;
    if (l.outfit == "tux" || l.outfit == "suit")
        return l.outfit == "tux" ? Color::Hex("#2a2838") : l.outfitColor.Darker(0.35);
    if (l.outfit == "overalls") return l.outfitColor;
    if (l.outfit == "uniform") return Color::Hex("#2f3b6e");
    return Color::Hex("#3f4f8a");
}

// Walks clockwise from the upper left: top edge, right side, hem, left side. The left side mirrors
// the right number for number, so edit the two in pairs. The side points sit 4 px outside
// `topHalf`: 50 puts them at x = 54.
void TorsoPath(cairo_t* cr, double topHalf, double botHalf, double top, double bottom) {
    double r = 26;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -topHalf + r, top);
    cairo_line_to(cr, topHalf - r, top);
    cairo_curve_to(cr, topHalf + 4, top, topHalf + 6, top + r * 0.6, topHalf + 4, top + r);
    cairo_curve_to(cr, botHalf, (top + bottom) / 2, botHalf + 4, bottom - 10, botHalf - 4,
                   bottom - 2);
    cairo_curve_to(cr, botHalf / 2, bottom + 6, -botHalf / 2, bottom + 6, -botHalf + 4, bottom - 2);
    cairo_curve_to(cr, -botHalf - 4, bottom - 10, -botHalf, (top + bottom) / 2, -topHalf - 4,
                   top + r);
    cairo_curve_to(cr, -topHalf - 6, top + r * 0.6, -topHalf - 4, top, -topHalf + r, top);
    cairo_close_path(cr);
}

// A necktie hanging from y0, widening to `half` at yKnee and ending in a point at yTip.
void Tie(cairo_t* cr, double y0, double yKnee, double yTip, double half, const Color& c,
         double outline) {
    Toon(
        cr,
        [&](cairo_t* cc) {
            cairo_move_to(cc, -7, y0);
            cairo_line_to(cc, 7, y0);
            cairo_line_to(cc, half, yKnee);
            cairo_line_to(cc, 0, yTip);
            cairo_line_to(cc, -half, yKnee);
            cairo_close_path(cc);
        },
        c, Style(outline));
}

void NumberPatch(cairo_t* cr, const std::string& number, double cx, double cy, double size,
                 const Color& ink) {
    if (number.empty()) return;
    Toon(
        cr,
        [&](cairo_t* c) {
            RoundedRect(c, cx - size * 0.9, cy - size * 0.6, size * 1.8, size * 1.2, 6);
        },
        Color::Hex("#ffffff"), Style(3.5));
    // Three or more bytes of text take the smaller factor to fit the patch. At size 22 the patch
    // is 39.6 x 26.4 px, and the text is 20.9 px for two digits but 15.84 for three.
    Text(cr, number, cx, cy + 1, size * (number.size() > 2 ? 0.72 : 0.95), ink, 0, {}, "Quicksand");
}

// ---------------------------------------------------------------------------------------
// Body and outfits

void Body(cairo_t* cr, const Look& l, const Skeleton& s) {
    // Works from the back forward: skirt, torso, outfit details clipped to the torso, the torso
    // outline once more, then the straps, prop and bib that may cross its edge. Ghosts take a
    // separate route and return early.
    Ink ink = Style();
    if (l.species == "ghost") {
        // The sheet: from the neck it flares to a wavy hem just above the ground.
        Color sheet = Color::Hex("#f4f1ff");
        auto path = [](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, -72, -215);
            cairo_curve_to(c, -92, -140, -100, -80, -96, -38);
            // Four scallops of 48 px run from x = -96 to 96, where the right side of the sheet
            // starts. If the count or the step changes, their product must stay 192.
            double x = -96;
            for (int k = 0; k < 4; ++k) {
                double nx = x + 48;
                cairo_curve_to(c, x + 10, -10, nx - 10, -10, nx, -38);
                x = nx;
            }
            cairo_curve_to(c, 100, -80, 92, -140, 72, -215);
            cairo_close_path(c);
        };
        Toon(cr, path, sheet, ink);
        // A neckerchief in the role colour.
        Toon(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, -58, -200);
                cairo_curve_to(c, -20, -176, 20, -176, 58, -200);
                cairo_line_to(c, 16, -158);
                cairo_line_to(c, 0, -140);
                cairo_line_to(c, -16, -158);
                cairo_close_path(c);
            },
            l.role, ink);
        // Leaving here means a ghost gets no outfit, straps, body prop or bib, whatever its Look
        // says.
        return;
    }
    bool baby = l.species == "baby";
    // For a baby, neckY -150 and hipY -40 give a torso from -146 to -26. The lower edge always
    // reaches past the hip, and Legs starts 14 px above the hip, so the two overlap.
    double top = s.neckY + 4, bottom = s.hipY + (baby ? 14 : 4);
    double topHalf = baby ? 52 : 50, botHalf = baby ? 62 : 58;
    // `main` is the torso fill and also the base for lapels, seams and the final outline. Outfits
    // without an override below keep outfitColor.
    Color main = l.outfitColor;
    if (l.outfit == "tux") main = Color::Hex("#2a2838");
    if (l.outfit == "uniform") main = Color::Hex("#2f3b6e");
    if (l.outfit == "shirt" || l.outfit == "vest") main = l.outfitColor2.Lighter(0.5);
    if (l.outfit == "gown") main = Color::Hex("#fffaf2");
    if (l.outfit == "robe") main = l.outfitColor.Mix(Color::Hex("#ffffff"), 0.7);
    if (l.outfit == "overalls") main = l.outfitColor2;
    auto torso = [&](cairo_t* c) { TorsoPath(c, topHalf, botHalf, top, bottom); };

    // Long garments reach the feet and are drawn as one piece with the torso.
    if (l.outfit == "gown" || l.outfit == "robe" || l.outfit == "dress") {
        // A dress ends at -52 and leaves the lower legs in view, so Legs still draws them. Gowns
        // and robes end at -12, and there Legs draws only the shoes.
        double hem = l.outfit == "dress" ? -52 : -12;
        double flare = l.outfit == "dress" ? 86 : 80;
        Color skirt = l.outfit == "dress" ? l.outfitColor : main;
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -botHalf + 6, s.hipY - 40);
                cairo_curve_to(c, -flare + 10, hem - 30, -flare, hem - 6, -flare + 4, hem);
                cairo_curve_to(c, -30, hem + 12, 30, hem + 12, flare - 4, hem);
                cairo_curve_to(c, flare, hem - 6, flare - 10, hem - 30, botHalf - 6, s.hipY - 40);
                cairo_close_path(c);
            },
            skirt, ink);
    }
    // Painted after the skirt on purpose: the skirt starts 40 px above the hip, and the torso
    // hides its straight top edge.
    Toon(cr, torso, main, ink);

    // From here to the matching restore, the torso is the clip. The details rely on it: stripes
    // run to x = 70 and vest panels to x = 80, and both are cut at the body's edge.
    cairo_save(cr);
    cairo_new_path(cr);
    torso(cr);
    cairo_clip(cr);
    Color trim = l.outfitColor2;
    if (l.outfit == "tank") {
        // Arm holes show the shoulders; a stripe across the chest.
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, -topHalf - 8, top + 30, 30, 44); }, l.skin, ink);
        // The ellipse is centred 8 px outside the half-width. With topHalf 50 it spans x = 28..88,
        // and the clip keeps only the inner part as the arm hole.
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, topHalf + 8, top + 30, 30, 44); }, l.skin, ink);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 0, top - 6, 30, 22); }, l.skin, ink);
        Line(cr, -70, top + 70, 70, top + 70, 12, trim);
    } else if (l.outfit == "tee" || l.outfit == "jersey") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -26, top - 2);
                // The curve sinks to three quarters of the control depth, less half a pixel: 25 px
                // below `top` for a jersey and 13 px for a tee.
                cairo_curve_to(c, -20, top + (l.outfit == "jersey" ? 34 : 18), 20,
                               top + (l.outfit == "jersey" ? 34 : 18), 26, top - 2);
                cairo_close_path(c);
            },
            l.skin, ink);
        if (l.outfit == "jersey") {
            Line(cr, -60, bottom - 16, 60, bottom - 16, 10, trim);
            // A jersey never has a blank front: an empty number prints "1".
            Text(cr, l.number.empty() ? "1" : l.number, 0, (top + bottom) / 2 + 10, 52,
                 Color::Hex("#ffffff"), 6, OutlineOf(main), "Cherry Bomb");
        } else {
            // A little star print.
            cairo_save(cr);
            cairo_translate(cr, 0, (top + bottom) / 2 + 6);
            cairo_new_path(cr);
            // Ten vertices 36 degrees apart alternate between radius 20 and 9, which makes five
            // tips with the first one straight up.
            for (int k = 0; k < 10; ++k) {
                double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 == 0 ? 20 : 9;
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
            cairo_close_path(cr);
            trim.Use(cr);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    } else if (l.outfit == "suit" || l.outfit == "tux") {
        Color shirt = Color::Hex("#ffffff");
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -28, top - 4);
                cairo_line_to(c, 28, top - 4);
                cairo_line_to(c, 0, top + 78);
                cairo_close_path(c);
            },
            shirt, Style(4));
        // Lapels.
        for (int side : {-1, 1}) {
            // Multiplying x by `side` mirrors the lapel. The lapels come after the shirt wedge so
            // that they cover its slanted edges.
            Toon(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, side * 28, top - 4);
                    cairo_line_to(c, side * 6, top + 80);
                    cairo_line_to(c, side * 40, top + 30);
                    cairo_close_path(c);
                },
                main.Darker(0.15), Style(4));
        }
        if (l.outfit == "tux") {
            Toon(
                cr,
                [&](cairo_t* c) {
                    // Both halves of the bow are sub-paths of one shape and meet at (0, top + 10),
                    // so they share one shade, highlight and outline pass.
                    cairo_move_to(c, 0, top + 10);
                    cairo_line_to(c, -22, top);
                    cairo_line_to(c, -22, top + 22);
                    cairo_close_path(c);
                    cairo_move_to(c, 0, top + 10);
                    cairo_line_to(c, 22, top);
                    cairo_line_to(c, 22, top + 22);
                    cairo_close_path(c);
                },
                l.role, Style(4));
        } else {
            Tie(cr, top + 4, top + 56, top + 68, 10, l.role2.Mix(l.role, 0.6), 4);
        }
        for (int k = 0; k < 2; ++k) {
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, 0, top + 92 + k * 20, 5, 5); }, main.Darker(0.4),
                Style(0));
        }
    } else if (l.outfit == "tracksuit" || l.outfit == "jumpsuit" || l.outfit == "hoodie") {
        // The centre seam is common to all three outfits; the blocks below add what tells them
        // apart.
        Line(cr, 0, top + 6, 0, bottom, 4, main.Darker(0.35));
        if (l.outfit == "tracksuit") {
            Line(cr, -botHalf + 4, top + 20, -botHalf + 4, bottom, 9, Color::Hex("#ffffff"));
            Line(cr, botHalf - 4, top + 20, botHalf - 4, bottom, 9, Color::Hex("#ffffff"));
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, 0, top - 2, 28, 14); }, main.Lighter(0.2),
                Style(4));
        }
        if (l.outfit == "jumpsuit") {
            Line(cr, -70, bottom - 26, 70, bottom - 26, 10, main.Darker(0.3));
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, 0, top - 2, 30, 14); }, main.Darker(0.15),
                Style(4));
        }
        if (l.outfit == "hoodie") {
            // The front pocket only. The hood lying behind the neck belongs to the back layer and
            // is painted in Back.
            Toon(
                cr, [&](cairo_t* c) { RoundedRect(c, -38, bottom - 50, 76, 34, 12); },
                main.Darker(0.12), Style(4));
            Line(cr, -14, top + 8, -16, top + 50, 4, Color::Hex("#ffffff"));
            Line(cr, 14, top + 8, 16, top + 50, 4, Color::Hex("#ffffff"));
        }
    } else if (l.outfit == "cardigan") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -24, top - 4);
                cairo_line_to(c, 24, top - 4);
                cairo_line_to(c, 0, top + 50);
                cairo_close_path(c);
            },
            Color::Hex("#ffffff"), Style(4));
        Line(cr, 0, top + 50, 0, bottom, 4, main.Darker(0.3));
        for (int k = 0; k < 3; ++k)
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, 9, top + 64 + k * 20, 5, 5); }, trim, Style(2.5));
        // The knit lines come last, so they also run across the collar and buttons. Each falls 2
        // px from left to right to look less mechanical.
        for (int k = 0; k < 5; ++k)
            Line(cr, -botHalf, top + 20 + k * 22, botHalf, top + 22 + k * 22, 2, main.Darker(0.08));
    } else if (l.outfit == "shirt") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -30, top - 4);
                cairo_line_to(c, -4, top + 20);
                cairo_line_to(c, -22, top + 30);
                cairo_close_path(c);
                cairo_move_to(c, 30, top - 4);
                cairo_line_to(c, 4, top + 20);
                cairo_line_to(c, 22, top + 30);
                cairo_close_path(c);
            },
            Color::Hex("#ffffff"), Style(3.5));
        // Drawn after the collar flaps because the knot, 14 px wide, overlaps their inner points
        // at x = -4 and 4.
        Tie(cr, top + 14, top + 72, top + 86, 11, l.role, 4);
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, 22, top + 40, 22, 20, 4); }, main.Darker(0.1),
            Style(3));
        Line(cr, 30, top + 34, 30, top + 48, 4, l.role2.Darker(0.4));
    } else if (l.outfit == "uniform") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -28, top - 4);
                cairo_line_to(c, 28, top - 4);
                cairo_line_to(c, 0, top + 60);
                cairo_close_path(c);
            },
            Color::Hex("#ffffff"), Style(4));
        Tie(cr, top + 6, top + 50, top + 60, 9, l.role, 3.5);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, -30, top + 70, 12, 14); }, Color::Hex("#ffd23f"),
            Style(3));
    } else if (l.outfit == "overalls") {
        // The height places the lower edge at bottom + 14, below the torso, so the clip cuts off
        // the rounded lower corners and the bib runs straight into the trousers.
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, -44, top + 44, 88, bottom - top - 30, 14); },
            l.outfitColor, Style(4.5));
        Line(cr, -32, top, -30, top + 48, 9, l.outfitColor);
        Line(cr, 32, top, 30, top + 48, 9, l.outfitColor);
        for (int side : {-1, 1})
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, side * 30, top + 52, 6, 6); },
                Color::Hex("#ffd23f"), Style(2.5));
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, -18, top + 62, 36, 24, 6); },
            l.outfitColor.Darker(0.1), Style(3));
    } else if (l.outfit == "onesie") {
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 0, top - 2, 26, 14); }, l.role2, Style(4));
        for (int k = 0; k < 3; ++k)
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, 0, top + 40 + k * 22, 5, 5); },
                Color::Hex("#ffffff"), Style(2.5));
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 28, top + 60, 14, 14); }, l.role2,
            Style(3));  // a heart patch
    } else if (l.outfit == "vest") {
        for (int side : {-1, 1}) {
            // Each panel reaches x = 80 to fill its side up to the clip. The gap between them
            // shows the shirt and narrows from 44 px at the top to 8 px at the bottom.
            Toon(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, side * 22, top - 4);
                    cairo_line_to(c, side * 6, top + 60);
                    cairo_line_to(c, side * 4, bottom + 6);
                    cairo_line_to(c, side * 80, bottom + 6);
                    cairo_line_to(c, side * 80, top - 4);
                    cairo_close_path(c);
                },
                l.outfitColor, Style(4));
        }
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, 0, top + 6);
                cairo_line_to(c, -18, top - 2);
                cairo_line_to(c, -18, top + 16);
                cairo_close_path(c);
                cairo_move_to(c, 0, top + 6);
                cairo_line_to(c, 18, top - 2);
                cairo_line_to(c, 18, top + 16);
                cairo_close_path(c);
            },
            l.role2.Mix(l.role, 0.7), Style(3));
    } else if (l.outfit == "gown" || l.outfit == "robe") {
        // The sash runs from the upper left to the lower right. Being clipped to the torso, it
        // stops at the torso's lower edge and does not continue over the skirt.
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -30, top - 4);
                cairo_line_to(c, 30, bottom);
                cairo_line_to(c, 12, bottom);
                cairo_line_to(c, -46, top + 10);
                cairo_close_path(c);
            },
            l.outfit == "gown" ? l.role.Lighter(0.3) : l.role, Style(4));
    } else if (l.outfit == "dress") {
        Line(cr, -60, bottom - 10, 60, bottom - 10, 10, trim);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 0, top - 2, 26, 14); }, l.skin, Style(4));
    }
    // Painted after the tracksuit's seam and stripes so that they cannot cross the digits. A
    // jersey prints its number in its own branch above.
    if (l.outfit == "tracksuit" && !l.number.empty())
        NumberPatch(cr, l.number, 28, top + 46, 22, kInkDeep);
    // Drops the torso clip. The outline below needs its outer 3 px, and the straps, prop and bib
    // may reach past the torso.
    cairo_restore(cr);
    // The outline again over the details.
    cairo_save(cr);
    cairo_new_path(cr);
    torso(cr);
    // Details painted inside the clip cover the inner half of the first outline, so it is stroked
    // again in the colour Toon derived from `main`.
    OutlineOf(main).Use(cr);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (l.back == "backpack") {
        for (int side : {-1, 1}) {
            // A 12 px line in the outline colour under a 6 px line in the strap colour leaves a 3
            // px rim on each side. The strap colour must match the pack that Back paints.
            Line(cr, side * 34, top + 2, side * 40, top + 86, 12,
                 OutlineOf(l.role2.Mix(l.role, 0.7)));
            Line(cr, side * 34, top + 2, side * 40, top + 86, 6, l.role2.Mix(l.role, 0.7));
        }
    }
    // Arm replaces a prop of this kind with "none", so a body prop in `prop` is drawn here and not
    // a second time in the hand.
    if (PropOnBody(l.prop)) BodyProp(cr, l.prop, l, s);
    // The bib is chosen through `face` but painted in the body layer, over the outfit and any body
    // prop.
    if (l.face == "bib") {
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 0, top + 28, 38, 30); }, Color::Hex("#ffffff"),
            Style(4));
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 0, top + 30, 12, 10); }, l.role2, Style(0));
    }
}

// When the skeleton has no legs nothing is drawn, yet the "legs" part still exists, with an empty
// box.
void Legs(cairo_t* cr, const Look& l, const Skeleton& s) {
    if (!s.legs) return;
    Ink ink = Style();
    bool longSkirt = l.outfit == "gown" || l.outfit == "robe";
    bool baby = l.species == "baby";
    Color pants = PantsColor(l);
    Color shoe =
        l.outfit == "tux" || l.outfit == "suit" ? Color::Hex("#2a2226") : l.role2.Mix(l.role, 0.5);
    // The order of these tests sets the priority: a later match replaces the earlier colour, so a
    // rat in a tux still has pink feet.
    if (baby || l.outfit == "onesie") shoe = l.outfitColor.Lighter(0.2);
    if (l.species == "rat") shoe = Color::Hex("#ffb3c1");
    if (l.species == "fruit" || l.species == "creature") shoe = l.role;
    for (int side : {-1, 1}) {
        double x = side * 25;
        if (!longSkirt) {
            // Dresses show skin-coloured legs at full width. Fruit and creatures get 14 px brown
            // stalks whatever they wear, matching the thin arms in Arm.
            bool bare = l.outfit == "dress" || l.species == "fruit" || l.species == "creature";
            Color legColor =
                bare ? (l.species == "fruit" || l.species == "creature" ? Color::Hex("#5b3a2a")
                                                                        : l.skin)
                     : pants;
            double w = bare && (l.species == "fruit" || l.species == "creature") ? 14 : 28;
            Toon(
                cr,
                [&](cairo_t* c) {
                    // The column starts 14 px above the hip and ends at y = -12 for every
                    // skeleton: hipY -40 gives a start of -54 and a height of 42. The shoe,
                    // spanning -29 to 1, is painted afterwards and hides the lower end.
                    RoundedRect(c, x - w / 2, s.hipY - 14, w, -s.hipY + 2, w / 2.5);
                },
                legColor, ink);
        }
        // Runs for long skirts too, so the shoes still show under the hem. Each one is moved 5 px
        // outward, which puts its centre at x = -30 or 30.
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x + side * 5, -14, baby ? 24 : 26, 15); }, shoe, ink);
        // A white sole line.
        if (!baby)
            Line(cr, x + side * 5 - 18, -5, x + side * 5 + 18, -5, 4,
                 Color::Hex("#ffffff").Alpha(0.8));
    }
}

// `side` is -1 or 1 and mirrors every x offset; 1 holds `prop` and -1 holds `prop2`. The hand sits
// 16 px outward of the shoulder and `len` below it: a baby's right shoulder (54, -138) puts it at
// (70, -76).
void Arm(cairo_t* cr, const Look& l, const Skeleton& s, int side) {
    Ink ink = Style();
    double sx = side * s.shoulderX, sy = s.shoulderY;
    bool baby = l.species == "baby";
    double len = baby ? 62 : 78;
    double hx = sx + side * 16, hy = sy + len;
    std::string prop = side > 0 ? l.prop : l.prop2;
    if (PropOnBody(prop)) prop = "none";
    if (l.species == "ghost") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, sx - side * 6, sy - 10);
                cairo_curve_to(c, sx + side * 30, sy, sx + side * 40, sy + 40, hx + side * 6,
                               hy - 12);
                cairo_curve_to(c, hx - side * 10, hy - 4, sx - side * 8, sy + 34, sx - side * 10,
                               sy + 20);
                cairo_close_path(c);
            },
            Color::Hex("#f4f1ff"), ink);
        // A ghost has no separate hand, so its prop is drawn straight over the end of the sheet
        // sleeve.
        if (prop != "none") Prop(cr, prop, l, hx + side * 2, hy - 10, side);
        return;
    }
    Color sleeve = SleeveColor(l);
    bool thin = l.species == "fruit" || l.species == "creature";
    double w = thin ? 12 : (baby ? 26 : 28);
    if (thin) {
        // Cartoon limbs: a dark line with a white glove.
        cairo_save(cr);
        cairo_new_path(cr);
        // An open curve has no area to fill or shade, so it is stroked flat and does not go
        // through Toon.
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx + side * 14, sy + 30, hx, hy - 34, hx, hy);
        Color::Hex("#5b3a2a").Use(cr);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, sx - side * w / 2, sy - 6);
                cairo_curve_to(c, sx + side * w, sy - 10, hx + side * w / 2, hy - 30,
                               hx + side * w / 2, hy);
                cairo_line_to(c, hx - side * w / 2, hy);
                cairo_curve_to(c, hx - side * w / 2, hy - 26, sx - side * w / 2, sy + 20,
                               sx - side * w / 2, sy - 6);
                cairo_close_path(c);
            },
            sleeve, ink);
        if (l.outfit == "tracksuit")
            Line(cr, sx + side * 10, sy + 4, hx + side * 6, hy - 10, 6, Color::Hex("#ffffff"));
        // The bare forearm is painted over the full sleeve from about 34 px below the shoulder,
        // and what stays visible above it reads as the short sleeve. A tank needs no entry because
        // its sleeve already has the hand colour.
        if (l.outfit == "tee" || l.outfit == "jersey" || l.outfit == "dress" ||
            l.outfit == "overalls") {
            // Short sleeves: the forearm is bare.
            Toon(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, sx + side * 4 - side * w / 2, sy + 34);
                    cairo_curve_to(c, hx - side * w / 2, hy - 30, hx - side * w / 2, hy - 20,
                                   hx - side * w / 2, hy);
                    cairo_line_to(c, hx + side * w / 2, hy);
                    cairo_curve_to(c, hx + side * w / 2, hy - 24, sx + side * w, sy + 30,
                                   sx + side * w * 0.8, sy + 30);
                    cairo_close_path(c);
                },
                HandColor(l), ink);
        }
    }
    // The hand is painted once, either here or after the prop. A cane or balloon goes over the
    // hand, while any other prop goes under it so that the fingers cover the grip. Both lists must
    // stay identical, or a hand is drawn twice or not at all.
    if (prop == "none" || prop == "cane" || prop == "balloon") {
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, hx, hy + 4, thin ? 15 : 16, thin ? 15 : 16); },
            HandColor(l), ink);
    }
    if (prop != "none") Prop(cr, prop, l, hx, hy + 4, side);
    if (!(prop == "none" || prop == "cane" || prop == "balloon")) {
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, hx, hy + 4, thin ? 15 : 16, thin ? 15 : 16); },
            HandColor(l), ink);
    }
}

// Within this layer later items cover earlier ones: the tail lies deepest, then the pack, the
// lowered hood, the back of the hat and the back of the hair.
void Back(cairo_t* cr, const Look& l, const Skeleton& s) {
    Ink ink = Style();
    if (l.species == "rat") {
        // The tail curls out behind the body.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 30, s.hipY - 20);
        cairo_curve_to(cr, 120, s.hipY - 10, 140, s.hipY - 90, 100, s.hipY - 120);
        cairo_curve_to(cr, 80, s.hipY - 135, 70, s.hipY - 110, 84, s.hipY - 100);
        // A 20 px stroke with a 5.5 px outline leaves a 9 px pink core. The call changes the
        // source and line width, hence the save around it.
        OutlinedStroke(cr, Color::Hex("#ffb3c1"), 20, 5.5);
        cairo_restore(cr);
    }
    if (l.back == "backpack") {
        // At 148 px the pack is wider than the torso, whose sides lie near x = 58, so it shows on
        // both sides of the body.
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, -74, s.neckY + 14, 148, 112, 30); },
            l.role2.Mix(l.role, 0.7), ink);
    }
    // The hood lies behind the neck only while it is down; with the hat set to "hood" it is not
    // drawn here.
    if (l.outfit == "hoodie" && l.hat != "hood") {
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 0, s.neckY - 6, 78, 26); }, l.outfitColor.Darker(0.1),
            ink);
    }
    HatBack(cr, l, s);
    HairBack(cr, l, s);
}

using Painter = std::function<void(cairo_t*)>;

// The canvas is not cropped. The part keeps all 720 x 720 px through the shared pointer, with x,
// y, w and h marking the used area in canvas pixels, not relative to the origin.
PartImage Paint(const Painter& painter) {
    auto canvas = std::make_shared<Canvas>(kPartSize, kPartSize);
    cairo_save(canvas->cr());
    cairo_translate(canvas->cr(), kOriginX, kOriginY);
    painter(canvas->cr());
    cairo_restore(canvas->cr());
    PartImage p;
    p.canvas = canvas;
    p.originX = kOriginX;
    p.originY = kOriginY;
    // Has to follow the painter, since it reads the finished pixels.
    canvas->OpaqueBounds(p.x, p.y, p.w, p.h);
    // A pixel of room so bilinear sampling never clips the outline.
    if (p.w > 0) {
        // Moves the corner first, because the size limits below use the new x and y. A box with x
        // = 100 and w = 50 becomes 99 and 52, and one that already fills the canvas stays at 720.
        // Empty parts skip this and keep a zero box.
        p.x = std::max(0, p.x - 1);
        p.y = std::max(0, p.y - 1);
        p.w = std::min(kPartSize - p.x, p.w + 2);
        p.h = std::min(kPartSize - p.y, p.h + 2);
    }
    return p;
}

}  // namespace

namespace paint {
Ink Style(double outline) {
    Ink ink;
    ink.outline = outline;
    // An outline of 0 also turns off shade and highlight, so Style(0) is a plain flat fill, as
    // used for the suit buttons.
    ink.shade = outline > 0 ? 0.16 : 0.0;
    ink.highlight = outline > 0 ? 0.5 : 0.0;
    return ink;
}
}  // namespace paint

// Begins with the Skeleton defaults and overrides only what differs, so any field a branch leaves
// out keeps its default. Species without a branch use the defaults unchanged.
Skeleton SkeletonFor(const Look& look) {
    Skeleton s;
    if (look.species == "baby") {
        s.hipY = -40;
        s.neckY = -150;
        s.shoulderX = 54;
        s.shoulderY = -138;
        s.headCY = -246;
        s.headRX = 108;
        s.headRY = 100;
        s.eyeY = -244;
        s.eyeDX = 38;
        s.mouthY = -196;
    } else if (look.species == "ghost") {
        // This flag is what makes Legs return without drawing; the ghost's sheet in Body takes the
        // place of legs.
        s.legs = false;
        s.floats = true;
        s.hipY = -60;
        s.neckY = -205;
        s.shoulderY = -182;
        s.shoulderX = 70;
        s.headCY = -288;
    } else if (look.species == "fruit" || look.species == "creature") {
        s.headCY = -276;
        s.headRX = 108;
        s.headRY = 100;
        s.neckY = -182;
        s.shoulderY = -166;
        s.shoulderX = 46;
        s.eyeY = -284;
        s.eyeDX = 36;
        s.mouthY = -236;
    }
    return s;
}

CharacterParts PaintCharacter(const Look& look) {
    CharacterParts out;
    out.skeleton = SkeletonFor(look);
    // Refers to the copy inside `out`, so the caller receives exactly the skeleton the layers were
    // drawn with. The lambdas capture by reference, which holds because Paint calls each one
    // before it returns.
    const Skeleton& s = out.skeleton;
    auto& p = out.parts;
    p["back"] = Paint([&](cairo_t* cr) { Back(cr, look, s); });
    p["legs"] = Paint([&](cairo_t* cr) { Legs(cr, look, s); });
    p["body"] = Paint([&](cairo_t* cr) {
        if (look.species != "fruit" && look.species != "creature") {
            Body(cr, look, s);
        } else {
            // Fruit and creatures wear a small top in the role colour.
            Look top = look;
            // Only this copy changes, so the other layers still see the real outfit. The tee
            // branch fills its neckline with `skin`, which is why that becomes the same brown as
            // the thin arms and legs.
            top.outfit = "tee";
            top.skin = Color::Hex("#5b3a2a");
            Body(cr, top, s);
        }
    });
    p["arm_l"] = Paint([&](cairo_t* cr) { Arm(cr, look, s, -1); });
    p["arm_r"] = Paint([&](cairo_t* cr) { Arm(cr, look, s, 1); });
    p["head"] = Paint([&](cairo_t* cr) { Head(cr, look, s); });
    // Both eye states, and both mouth states below, are painted from the same skeleton, so one can
    // be swapped for the other without moving anything.
    p["eyes_open"] = Paint([&](cairo_t* cr) { Eyes(cr, look, s, true); });
    p["eyes_blink"] = Paint([&](cairo_t* cr) { Eyes(cr, look, s, false); });
    p["mouth_closed"] = Paint([&](cairo_t* cr) { Mouth(cr, look, s, false); });
    p["mouth_open"] = Paint([&](cairo_t* cr) { Mouth(cr, look, s, true); });
    p["face"] = Paint([&](cairo_t* cr) { FaceAccessory(cr, look, s); });
    p["hat"] = Paint([&](cairo_t* cr) { Hat(cr, look, s); });
    return out;
}

}  // namespace contentgen::art
