// Props: what the characters hold or wear (dumbbells, bouquets, microphones, ...).

#include <cmath>

#include "tools/contentgen/art/PainterParts.h"

namespace contentgen::art::paint {

namespace {
const Color kWhite = Color::Hex("#ffffff");
const Color kMetal = Color::Hex("#b8c0cc");
const Color kDark = Color::Hex("#3a3446");
const Color kGold = Color::Hex("#ffcf33");
const Color kWood = Color::Hex("#b9824c");
}  // namespace

// Worn props are known by name in three places: here, in BodyProp, and in the empty last branch of
// Prop. A new one has to be added to this list and to BodyProp, or it will be treated as held or
// drawn as nothing.
bool PropOnBody(const std::string& prop) {
    return prop == "chain" || prop == "whistle";
}

// Measures from the neck line, with x = 0 as the middle of the body. A name without a branch draws
// nothing.
void BodyProp(cairo_t* cr, const std::string& prop, const Look& l, const Skeleton& s) {
    double top = s.neckY + 4;
    if (prop == "chain") {
        cairo_save(cr);
        for (int k = 0; k < 9; ++k) {
            // Nine links run from 0.15 to 0.85 of a half turn. With y pointing down the sine is
            // positive, so the chain hangs: the first link is about 36 px to the right, the fifth
            // is in the middle at top + 46.
            double a = M_PI * (0.15 + 0.7 * k / 8.0);
            Ellipse(cr, 40 * std::cos(a), top + 6 + 40 * std::sin(a), 7, 5);
        }
        kGold.Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        // Drawn after the links, so the pendant, which spans top + 38 to top + 66, covers the
        // lowest one.
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 0, top + 52, 14, 14); }, kGold, Style(3.5));
    } else if (prop == "whistle") {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -30, top - 2);
        // With both control points at top + 40 the cord sags to top + 29.5 in the middle, just
        // past the upper edge of the whistle at top + 28. The whistle is drawn later and hides the
        // join.
        cairo_curve_to(cr, -20, top + 40, 20, top + 40, 30, top - 2);
        l.role.Use(cr);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, -12, top + 28, 30, 18, 8); }, kMetal, Style(3.5));
    }
}

// Picks the drawing by name and places it relative to the hand; an unknown name leaves the canvas
// untouched. Shapes are painted back to front, so the order of the calls inside a branch decides
// what covers what. Offsets multiplied by `side` are mirrored between the arms: plus leads away
// from the body, minus towards its middle.
void Prop(cairo_t* cr, const std::string& p, const Look& l, double x, double y, int side) {
    Ink ink = Style(5);
    Color role = l.role;
    if (p == "dumbbell") {
        Line(cr, x - 40, y, x + 40, y, 10, kDark);
        // Both ends come from one loop, with k as the direction. For k = 1 the large plate spans x
        // + 26 to x + 46 and the small one x + 44 to x + 56, so they overlap by 2 px and leave no
        // gap.
        for (int k : {-1, 1}) {
            Toon(
                cr, [&](cairo_t* c) { RoundedRect(c, x + k * 36 - 10, y - 26, 20, 52, 7); }, role,
                ink);
            Toon(
                cr, [&](cairo_t* c) { RoundedRect(c, x + k * 50 - 6, y - 18, 12, 36, 5); },
                role.Darker(0.2), ink);
        }
    } else if (p == "kettlebell") {
        cairo_save(cr);
        cairo_new_path(cr);
        // Angles grow clockwise on screen because y points down, so half a turn to a full turn is
        // the upper half of the circle. The handle passes 12 px above the hand centre.
        cairo_arc(cr, x, y + 8, 20, M_PI, 2 * M_PI);
        OutlineOf(kDark).Use(cr);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        cairo_restore(cr);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x, y + 40, 32, 30); }, kDark, ink);
        Text(cr, "16", x, y + 42, 20, kWhite, 0, {}, "Quicksand");
    } else if (p == "bottle" || p == "mug") {
        bool mug = p == "mug";
        // One rounded box serves both props. The mug runs from y - 26 to y + 20, the bottle from y
        // - 54 to y + 22, where the cap added below overlaps its top by 4 px.
        Toon(
            cr,
            [&](cairo_t* c) { RoundedRect(c, x - 16, y - (mug ? 26 : 54), 32, mug ? 46 : 76, 8); },
            mug ? kWhite : role.Lighter(0.2), ink);
        if (mug) {
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x + side * 18, y - 4, 12, -M_PI / 2, M_PI / 2);
            OutlineOf(kWhite).Use(cr);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_restore(cr);
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, x, y - 26, 16, 5); }, Color::Hex("#7a4a2a"),
                Style(3));
        } else {
            Toon(
                cr, [&](cairo_t* c) { RoundedRect(c, x - 12, y - 66, 24, 16, 5); }, kDark,
                Style(4));
        }
    } else if (p == "bouquet") {
        // The wrap is a trapezoid, narrow at the bottom. It comes first so that the flowers cover
        // its upper edge.
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - 12, y + 30);
                cairo_line_to(c, x + 12, y + 30);
                cairo_line_to(c, x + 26, y - 16);
                cairo_line_to(c, x - 26, y - 16);
                cairo_close_path(c);
            },
            Color::Hex("#7ccf5c"), ink);
        const char* colours[] = {"#ff8fb8", "#ffffff", "#ffd23f", "#ff5f8f", "#ffffff"};
        for (int k = 0; k < 5; ++k) {
            // Spreads the flowers over the upper side, from 1.1 to 1.9 half turns; the third sits
            // straight up at y - 40. The loop count has to match the number of colours.
            double a = M_PI * (1.1 + 0.8 * k / 4.0);
            Toon(
                cr,
                [&](cairo_t* c) {
                    Ellipse(c, x + 24 * std::cos(a), y - 20 + 20 * std::sin(a), 15, 15);
                },
                Color::Hex(colours[k]), Style(4));
        }
    } else if (p == "rings") {
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, x - 22, y - 22, 44, 36, 8); },
            Color::Hex("#d23a5c"), ink);
        cairo_save(cr);
        cairo_new_path(cr);
        // The lowest point of the ring, y - 14, lies below the box top at y - 22, so the ring
        // looks set into the box. The stone then covers the ring's top at y - 38.
        cairo_arc(cr, x, y - 26, 12, 0, 2 * M_PI);
        kGold.Use(cr);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_restore(cr);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x, y - 40, 6, 6); }, Color::Hex("#bff3ff"), Style(3));
    } else if (p == "book") {
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, x - 30, y - 24, 60, 44, 6); }, role.Darker(0.1),
            ink);
        Line(cr, x, y - 22, x, y + 18, 3, kGold);
    } else if (p == "mic") {
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, x - 8, y - 24, 16, 50, 6); }, kDark, ink);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x, y - 36, 18, 18); }, kMetal, ink);
    } else if (p == "bell") {
        Line(cr, x, y, x, y - 22, 10, kWood);
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - 30, y + 44);
                // The two curves mirror each other, and their control points beside the apex are
                // level with it, which keeps the crown round instead of pointed. The body hides
                // the handle below y - 14.
                cairo_curve_to(c, x - 26, y + 10, x - 20, y - 14, x, y - 14);
                cairo_curve_to(c, x + 20, y - 14, x + 26, y + 10, x + 30, y + 44);
                cairo_close_path(c);
            },
            kGold, ink);
    } else if (p == "harp") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - 10, y + 40);
                cairo_curve_to(c, x - 20, y - 20, x + 20, y - 70, x + 40, y - 60);
                cairo_line_to(c, x + 34, y + 40);
                cairo_close_path(c);
            },
            kGold, ink);
        // The strings stand 9 px apart and each ends 8 px higher than the one before, from y - 20
        // to y - 44, following the rising top of the frame.
        for (int k = 0; k < 4; ++k)
            Line(cr, x - 2 + k * 9, y + 36, x - 2 + k * 9, y - 20 - k * 8, 2, kWhite);
    } else if (p == "lantern" || p == "candle") {
        if (p == "lantern") {
            Line(cr, x, y, x, y + 20, 4, kDark);
            Toon(
                cr, [&](cairo_t* c) { RoundedRect(c, x - 22, y + 18, 44, 52, 10); },
                Color::Hex("#ffe27a"), ink);
            // Centred on the lantern body and drawn after it, so the light also falls on the
            // glass.
            Glow(cr, x, y + 44, 70, {1, 0.9, 0.5}, 0.5);
        } else {
            Toon(
                cr, [&](cairo_t* c) { RoundedRect(c, x - 10, y - 40, 20, 56, 5); },
                Color::Hex("#fff3e0"), ink);
            Toon(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, x, y - 70);
                    cairo_curve_to(c, x + 12, y - 54, x + 10, y - 44, x, y - 44);
                    cairo_curve_to(c, x - 10, y - 44, x - 12, y - 54, x, y - 70);
                    cairo_close_path(c);
                },
                Color::Hex("#ffb52e"), Style(3));
        }
    } else if (p == "cane") {
        cairo_save(cr);
        cairo_new_path(cr);
        // Ends the cane at y + 150 or at -4, whichever is higher on screen, so it does not go
        // through the ground at 0. A hand at y = -100 gives -4, while one at y = -200 gives -50.
        cairo_move_to(cr, x + side * 4, y + 150 - (y + 150 > -4 ? (y + 150 + 4) : 0));
        cairo_line_to(cr, x + side * 4, y - 10);
        cairo_arc_negative(cr, x + side * 22, y - 10, 18, M_PI, 0);
        OutlinedStroke(cr, kWood, 16, 4);
        cairo_restore(cr);
    } else if (p == "laptop") {
        // Shifted 44 px towards the middle of the body for either arm. The screen reaches 2 px
        // below the top of the base, which is drawn over it.
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, x - 44 * side - 30, y - 48, 60, 44, 6); },
            Color::Hex("#8c96a8"), ink);
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, x - 44 * side - 36, y - 6, 72, 12, 4); },
            Color::Hex("#6c7688"), ink);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x - 44 * side, y - 26, 7, 7); }, kWhite, Style(0));
    } else if (p == "phone") {
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, x - 14, y - 44, 28, 50, 6); }, kDark, ink);
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, x - 9, y - 38, 18, 36, 3); }, role.Lighter(0.4),
            Style(0));
    } else if (p == "rattle" || p == "maracas") {
        Line(cr, x, y + 4, x, y - 30, 10, p == "rattle" ? kWhite : kWood);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x, y - 46, 22, 22); },
            p == "rattle" ? role.Lighter(0.2) : role, ink);
        cairo_save(cr);
        Ellipse(cr, x - 6, y - 52, 5, 5);
        kWhite.Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (p == "duck") {
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x, y - 8, 30, 22); }, Color::Hex("#ffd93d"), ink);
        // Head, beak and eye are offset by `side`, so the duck looks away from the body whichever
        // hand holds it.
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x + side * 14, y - 34, 17, 16); },
            Color::Hex("#ffd93d"), ink);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x + side * 32, y - 32, 10, 6); },
            Color::Hex("#ff9a1f"), Style(3));
        cairo_save(cr);
        Ellipse(cr, x + side * 18, y - 38, 3, 3);
        kDark.Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (p == "balloon") {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        // The string ends at y - 150 and the balloon's lower edge is at y - 148, so the balloon,
        // drawn afterwards, hides the end of the string.
        cairo_curve_to(cr, x + side * 20, y - 60, x - side * 10, y - 100, x + side * 10, y - 150);
        Color::Hex("#777777").Use(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x + side * 10, y - 194, 38, 46); }, role, ink);
    } else if (p == "guitar") {
        // Held across the body: the body by the hand, the neck rising toward the other
        // shoulder.
        cairo_save(cr);
        // From here the guitar is drawn upright around its own origin. Moving before rotating
        // makes it turn about that point in the guitar's body, not about the hand.
        cairo_translate(cr, x - side * 34, y - 6);
        cairo_rotate(cr, side * 0.75);
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, -7, -150, 14, 120, 5); }, kWood.Darker(0.25), ink);
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, -11, -172, 22, 28, 6); }, kDark, Style(4));
        Toon(
            cr,
            [&](cairo_t* c) {
                // Two overlapping ellipses passed as one shape form the waisted body. They cover
                // the lower end of the neck, which was drawn before them down to -30.
                Ellipse(c, 0, 10, 44, 38);
                Ellipse(c, 0, -30, 32, 28);
            },
            role, ink);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 0, -16, 12, 12); }, kDark, Style(0));
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, -16, 18, 32, 8, 3); }, kDark, Style(0));
        // Strings come last so they lie over the neck and sound hole, and stop at 22, halfway
        // across the bridge.
        for (int k = -1; k <= 1; ++k) Line(cr, k * 4, -150, k * 4, 22, 1.5, kWhite.Alpha(0.8));
        cairo_restore(cr);
    } else if (p == "drumsticks") {
        Line(cr, x, y, x + side * 20, y - 70, 8, kWood);
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x + side * 21, y - 72, 6, 6); }, kWood.Lighter(0.2),
            Style(3));
    } else if (p == "pencil") {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Leans the pencil about 29 degrees towards the middle of the body. The parts below use
        // the hand as origin, with the tip at -92 and the eraser overlapping the lower end by 6
        // px.
        cairo_rotate(cr, side * -0.5);
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, -9, -70, 18, 80, 3); }, Color::Hex("#ffc93c"),
            ink);
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -9, -70);
                cairo_line_to(c, 0, -92);
                cairo_line_to(c, 9, -70);
                cairo_close_path(c);
            },
            Color::Hex("#f4d7b0"), Style(4));
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, -9, 4, 18, 12, 3); }, Color::Hex("#ff8fa3"),
            Style(4));
        cairo_restore(cr);
    } else if (p == "cheese") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x - 30, y + 10);
                cairo_line_to(c, x + 30, y + 10);
                cairo_line_to(c, x + 30, y - 20);
                cairo_line_to(c, x - 30, y - 4);
                cairo_close_path(c);
            },
            Color::Hex("#ffd23f"), ink);
        // The holes are plain fills without a clip, so they have to lie inside the wedge. Above
        // the right hole the sloping top is at about y - 15, and the hole starts at y - 6.
        cairo_save(cr);
        Ellipse(cr, x + 10, y - 2, 5, 4);
        Ellipse(cr, x - 12, y + 2, 4, 3);
        Color::Hex("#e0a800").Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (p == "boombox") {
        // Moves the box towards the middle: a right hand at x = 90 gives a centre of 60 and a box
        // from 14 to 106.
        double bx = x - side * 30;
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, bx - 46, y - 30, 92, 52, 10); }, kDark, ink);
        for (int k : {-1, 1})
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, bx + k * 24, y - 2, 15, 15); }, kMetal, Style(3));
        Line(cr, bx - 30, y - 30, bx - 20, y - 44, 5, kMetal);
        Line(cr, bx + 30, y - 30, bx + 20, y - 44, 5, kMetal);
        Line(cr, bx - 20, y - 44, bx + 20, y - 44, 5, kMetal);
    } else if (p == "airhorn") {
        Toon(
            cr, [&](cairo_t* c) { RoundedRect(c, x - 14, y - 30, 28, 44, 8); },
            Color::Hex("#ff4d4d"), ink);
        Toon(
            cr,
            [&](cairo_t* c) {
                // The horn widens from 16 px at the top of the can to 48 px at its mouth.
                cairo_move_to(c, x - 8, y - 30);
                cairo_line_to(c, x - 24, y - 76);
                cairo_line_to(c, x + 24, y - 76);
                cairo_line_to(c, x + 8, y - 30);
                cairo_close_path(c);
            },
            kMetal, ink);
    } else if (p == "fan") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, x, y);
                // The arc starts from a current point, so cairo joins the hand to its first end by
                // a straight line, and closing the path adds the other side of the wedge.
                cairo_arc(c, x, y, 56, M_PI * 1.15, M_PI * 1.85);
                cairo_close_path(c);
            },
            role.Lighter(0.3), ink);
        for (int k = 0; k < 5; ++k) {
            // The ribs stay within the wedge: their angles run from 1.2 to 1.8 half turns against
            // 1.15 to 1.85, and they are 50 px long against a radius of 56.
            double a = M_PI * (1.2 + 0.6 * k / 4.0);
            Line(cr, x, y, x + 50 * std::cos(a), y + 50 * std::sin(a), 2.5, role.Darker(0.2));
        }
    } else if (p == "chain" || p == "whistle") {
        // Worn on the body (BodyProp).
    }
}

}  // namespace contentgen::art::paint
