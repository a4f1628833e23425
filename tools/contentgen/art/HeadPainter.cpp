// Heads, hair, faces and hats of the characters.

#include <cmath>

#include "tools/contentgen/art/PainterParts.h"

namespace contentgen::art::paint {

namespace {

// These colours are shared by the painters below, so a change to one reaches several features.
// kWhite, for example, colours eye whites, glints, teeth, lens tints and the steam over the cup.
const Color kWhite = Color::Hex("#ffffff");
// Used for the pupils, the spiral, the hollow eye and the closed-eye stroke, so an eye keeps its
// colour between its open and closed states.
const Color kEye = Color::Hex("#2b1a2e");
const Color kBlush = Color::Hex("#ff8fa3");

// Picks the coat colour from the species. Only the rat and the cat take a tint from the look's
// role colours; dog and frog are fixed. Every other species falls through to the skin colour,
// which Eyes relies on when it asks for a lid colour for fruits and creatures.
Color FurOf(const Look& l) {
    if (l.species == "rat") return l.role2.Mix(Color::Hex("#a7abbb"), 0.75);
    if (l.species == "cat") return Color::Hex("#f6a04d").Mix(l.role, 0.15);
    if (l.species == "dog") return Color::Hex("#e6a35c");
    if (l.species == "frog") return Color::Hex("#79cf5a");
    return l.skin;
}

// The plain head outline, shared by human, cat, dog and rat heads. It is centred on x = 0, and the
// whole file treats x = 0 as the mirror axis of the face: paired parts are drawn by a loop over
// side -1 and +1 that multiplies the x offset. Y grows downwards, so "above" means a smaller
// value.
void HeadShape(cairo_t* c, const Skeleton& s) {
    Ellipse(c, 0, s.headCY, s.headRX, s.headRY);
}

// Blush is placed relative to the eyes, 30 px further out and 36 px lower, so it follows a
// skeleton whose eyes move. It is translucent and must come after the head fill, whose colour
// shows through. Each head painter passes its own alpha; the default of 0.5 serves the human head.
void Cheeks(cairo_t* cr, const Skeleton& s, double alpha = 0.5) {
    for (int side : {-1, 1}) {
        cairo_save(cr);
        Ellipse(cr, side * (s.eyeDX + 30), s.eyeY + 36, 18, 11);
        kBlush.Alpha(alpha).Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Paints from back to front: ears, head, blush, then the front hair chosen by name, so a fringe
// may cover blush but never the reverse. A hair name that matches no branch adds nothing. Hair
// that hangs behind the head is not drawn here but in HairBack, and the two must agree on the
// style names.
void HumanHead(cairo_t* cr, const Look& l, const Skeleton& s) {
    Ink ink = Style();
    // Ears first, so the head's outline crosses them.
    for (int side : {-1, 1}) {
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, side * (s.headRX - 4), s.headCY + 8, 18, 22); },
            l.skin, ink);
    }
    Toon(
        cr, [&](cairo_t* c) { HeadShape(c, s); }, l.skin, ink);
    Cheeks(cr, s);
    // Front hair.
    const std::string& h = l.hair;
    Color hc = l.hairColor;
    double top = s.headCY - s.headRY;
    // Builds a fringe as one closed shape. The arc runs from the left over the crown to the right,
    // and the zigzag then comes back from right to left, which is why k counts down. With bumps =
    // 6 the points k = 6, 4, 2, 0 sit at y and k = 5, 3, 1 hang 14 px lower. A larger depth lifts
    // the fringe and bares more forehead. The count must be at least 1, because x divides by n.
    auto cap = [&](double depth, double bumps) {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_arc(c, 0, s.headCY, s.headRX + 4, M_PI * 1.02, M_PI * 1.98);
                double y = s.headCY - depth;
                int n = static_cast<int>(bumps);
                for (int k = n; k >= 0; --k) {
                    double x = -s.headRX - 4 + (2 * s.headRX + 8) * k / n;
                    cairo_line_to(c, x, y + (k % 2 == 0 ? 0 : 14));
                }
                cairo_close_path(c);
            },
            hc, ink);
    };
    // Both styles share one outline: an arc over the crown, closed by two curves that sweep back
    // to the left as an uneven hairline. A buzz cut differs only in colour, its hair being mixed
    // with skin so that the scalp seems to show through.
    if (h == "short" || h == "buzz") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_arc(c, 0, s.headCY, s.headRX + 3, M_PI * 1.05, M_PI * 1.95);
                cairo_curve_to(c, s.headRX * 0.6, s.headCY - s.headRY * 0.55, s.headRX * 0.2,
                               s.headCY - s.headRY * 0.45, -s.headRX * 0.1,
                               s.headCY - s.headRY * 0.62);
                cairo_curve_to(c, -s.headRX * 0.5, s.headCY - s.headRY * 0.5, -s.headRX * 0.8,
                               s.headCY - s.headRY * 0.4, -s.headRX * 0.99,
                               s.headCY - s.headRY * 0.3);
                cairo_close_path(c);
            },
            h == "buzz" ? hc.Mix(l.skin, 0.35) : hc, ink);
    } else if (h == "spiky" || h == "mohawk") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_new_sub_path(c);
                // A mohawk is the same zigzag squeezed to 45 percent of the head's width, with
                // fewer and taller spikes. Changing span narrows the valleys, the tips and both
                // closing points together.
                int spikes = h == "mohawk" ? 4 : 7;
                double span = h == "mohawk" ? 0.45 : 1.0;
                cairo_move_to(c, -s.headRX * span,
                              s.headCY - s.headRY * (h == "mohawk" ? 0.8 : 0.35));
                // Each round adds a tip and then a valley, and k = 0 adds only the first valley.
                // Valleys are 2 * headRX * span / spikes apart and the tip lies half a step back,
                // so it falls midway between two valleys. For the spiky style, k = 1 gives a
                // valley at -5/7 of headRX and a tip at -6/7.
                for (int k = 0; k <= spikes; ++k) {
                    double x = -s.headRX * span + 2 * s.headRX * span * k / spikes;
                    // Height of the head ellipse at this x, so the spikes follow the curve of the
                    // skull. The clamp to 0 matters at the outermost valleys, where x / headRX
                    // reaches 1 and rounding could push the difference below zero; the square root
                    // would then be NaN and spoil the path.
                    double yBase =
                        s.headCY -
                        std::sqrt(std::max(0.0, 1 - (x / s.headRX) * (x / s.headRX))) * s.headRY;
                    if (k > 0)
                        cairo_line_to(c, x - s.headRX * span / spikes,
                                      yBase - (h == "mohawk" ? 52 : 34));
                    cairo_line_to(c, x, yBase + (h == "mohawk" ? 4 : 14));
                }
                cairo_line_to(c, s.headRX * span,
                              s.headCY - s.headRY * (h == "mohawk" ? 0.8 : 0.35));
                cairo_close_path(c);
            },
            hc, ink);
    } else if (h == "swoop") {
        // The arc covers the full upper half of the head, and the two curves return across the
        // forehead, higher on the right part and lower on the left, so the parting looks swept to
        // one side.
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_arc(c, 0, s.headCY, s.headRX + 4, M_PI * 1.0, M_PI * 2.0);
                cairo_curve_to(c, s.headRX * 0.7, s.headCY - 30, s.headRX * 0.2, s.headCY - 60,
                               -s.headRX * 0.3, s.headCY - 34);
                cairo_curve_to(c, -s.headRX * 0.7, s.headCY - 18, -s.headRX, s.headCY - 10,
                               -s.headRX - 4, s.headCY);
                cairo_close_path(c);
            },
            hc, ink);
    } else if (h == "bob" || h == "long" || h == "ponytail" || h == "pigtails" || h == "bun") {
        // All five styles share the same fringe and differ only in the extras below and in what
        // HairBack adds behind the head. The bun has no part there, so its knot is drawn here,
        // over the crown.
        cap(s.headRY * 0.42, 6);

        if (h == "bun")
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, 0, top - 16, 34, 30); }, hc, ink);
        // This is the tie, in the role colour. The tail itself comes from HairBack and starts near
        // x = 0.5 * headRX at the top of the head, so the tie at 0.55 covers its root. Move both
        // together.
        if (h == "ponytail")
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, s.headRX * 0.55, top + 2, 22, 18); }, l.role, ink);
        // The ties sit just inside the edge of the head and overlap the bunches that HairBack
        // draws 20 px outside it, which makes the two look joined.
        if (h == "pigtails") {
            for (int side : {-1, 1})
                Toon(
                    cr,
                    [&](cairo_t* c) { Ellipse(c, side * (s.headRX - 4), s.headCY - 44, 14, 12); },
                    l.role, ink);
        }
    } else if (h == "curly") {
        Toon(
            cr,
            [&](cairo_t* c) {
                // Nine overlapping curls are spaced evenly along the upper half of the head, from
                // angle pi (left) to 2 pi (right). For k = 4 the angle is 1.5 pi, so the curl
                // lands on x = 0 at headCY - 0.9 * headRY - 6, the top of the crown.
                for (int k = 0; k < 9; ++k) {
                    double a = M_PI * (1.0 + k / 8.0);
                    Ellipse(c, std::cos(a) * s.headRX * 0.92,
                            s.headCY + std::sin(a) * s.headRY * 0.9 - 6, 30, 26);
                }
            },
            hc, ink);
    } else if (h == "side" || h == "bald") {
        // A shiny crown with hair at the sides (or none).
        cairo_save(cr);
        // The shine sits left of centre, on the same side as the main glint in the eyes, so the
        // light seems to come from one direction.
        Ellipse(cr, -s.headRX * 0.35, top + 26, 26, 12);
        kWhite.Alpha(0.45).Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        if (h == "side") {
            for (int side : {-1, 1}) {
                Toon(
                    cr,
                    [&](cairo_t* c) {
                        // Three puffs per side, at 36 px and 18 px above the head's centre and
                        // level with it, are collected in one path so that Toon treats the tuft as
                        // a single shape.
                        for (int k = 0; k < 3; ++k)
                            Ellipse(c, side * (s.headRX - 6), s.headCY - 36 + k * 18, 16, 14);
                    },
                    hc, ink);
            }
        }
    } else if (h == "tuft") {
        // A single lock growing from the crown: the first curve goes up the outside to its tip on
        // the right, the second returns underneath to the root, and both ends lie 6 px below the
        // top of the head so that the root overlaps the scalp.
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -6, top + 6);
                cairo_curve_to(c, -20, top - 30, 30, top - 40, 22, top - 10);
                cairo_curve_to(c, 14, top - 24, 4, top - 14, 10, top + 6);
                cairo_close_path(c);
            },
            hc, ink);
    }
    // Babies get a small nose in a darker skin tone just below the eyes. It is tested by species
    // and not by hair, so it is drawn whichever hair branch ran.
    if (l.species == "baby") {
        cairo_save(cr);
        Ellipse(cr, 0, s.eyeY + 18, 7, 5);
        l.skin.Darker(0.18).Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Ears, or the frog's eye bumps, are drawn before the head so that the head covers their lower
// edges. Muzzle, nose and whiskers go on top of it. The ear positions are fixed pixel offsets from
// the head's centre and do not scale with headRX, so a skeleton with a very different head size
// would need them adjusted.
void AnimalHead(cairo_t* cr, const Look& l, const Skeleton& s) {
    Ink ink = Style();
    Color fur = FurOf(l);
    Color inner = Color::Hex("#ffb3c1");
    double cy = s.headCY;
    if (l.species == "rat") {
        for (int side : {-1, 1}) {
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, side * 86, cy - 70, 52, 50); }, fur, ink);
            // The inner ear is laid over the outer one with Style(0) in place of the normal ink,
            // so only the outer ear carries the usual outline.
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, side * 86, cy - 68, 32, 30); }, inner, Style(0));
        }
    } else if (l.species == "cat" || l.species == "dog") {
        for (int side : {-1, 1}) {
            Toon(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, side * 30, cy - 80);
                    cairo_line_to(c, side * 92, cy - 130);
                    cairo_line_to(c, side * 98, cy - 40);
                    cairo_close_path(c);
                },
                fur, ink);
            Toon(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, side * 48, cy - 80);
                    cairo_line_to(c, side * 86, cy - 110);
                    cairo_line_to(c, side * 88, cy - 60);
                    cairo_close_path(c);
                },
                l.species == "dog" ? Color::Hex("#fff1dc") : inner, Style(0));
        }
    } else if (l.species == "frog") {
        // These bumps carry the eyes. Eyes places the frog's eyes at the same spot, 46 px to each
        // side and 66 px above the head's centre, in its own code, so the two sets of numbers have
        // to be changed together.
        for (int side : {-1, 1})
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, side * 46, cy - 66, 42, 38); }, fur, ink);
    }
    Toon(
        cr,
        [&](cairo_t* c) {
            // The frog's head is wider by 14 px on each side, flatter by 8 px and 6 px lower than
            // the skeleton's ellipse, which leaves the eye bumps standing clear above it.
            if (l.species == "frog")
                Ellipse(c, 0, cy + 6, s.headRX + 14, s.headRY - 8);
            else
                HeadShape(c, s);
        },
        fur, ink);
    // A frog gets a pale lower face here in place of the muzzle, nose and whiskers that the other
    // three animals share. The patch is placed from the head's centre, while the muzzle below
    // follows mouthY.
    if (l.species == "frog") {
        cairo_save(cr);
        Ellipse(cr, 0, cy + 44, 80, 36);
        Color::Hex("#c9f09a").Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        // A lighter muzzle and the nose.
        Color muzzle = l.species == "rat" ? fur.Lighter(0.45) : Color::Hex("#fff1dc");
        cairo_save(cr);
        Ellipse(cr, 0, s.mouthY - 6, 46, 34);
        muzzle.Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        Toon(
            cr,
            [&](cairo_t* c) {
                Ellipse(c, 0, s.mouthY - 26, l.species == "dog" ? 14 : 11,
                        l.species == "dog" ? 10 : 8);
            },
            l.species == "dog" ? Color::Hex("#2b1a2e") : Color::Hex("#ff7f9a"), Style(3));
        if (l.species != "dog") {
            for (int side : {-1, 1}) {
                // Two whiskers per side, for rat and cat only. Both start 34 px out and end 86 px
                // out; the upper one rises 8 px over that length and the lower one 2 px, so they
                // fan out slightly.
                for (int k = 0; k < 2; ++k) {
                    Line(cr, side * 34, s.mouthY - 22 + k * 12, side * 86, s.mouthY - 30 + k * 18,
                         3, OutlineOf(fur).Alpha(0.8));
                }
            }
        }
    }
    Cheeks(cr, s, 0.4);
}

// The look is ignored: every ghost has the same pale colour and differs from others only in eyes,
// mouth, accessories and hat. The lids in Eyes use a matching lilac constant, because FurOf would
// give the skin colour.
void GhostHead(cairo_t* cr, const Look&, const Skeleton& s) {
    Toon(
        cr, [&](cairo_t* c) { Ellipse(c, 0, s.headCY, s.headRX, s.headRY + 4); },
        Color::Hex("#f4f1ff"), Style());
    Cheeks(cr, s, 0.45);
}

// The head name selects one fruit. Lengths are mostly fractions of the head's radii, so the
// silhouettes follow the skeleton, while small details use fixed pixels. Marks that must not spill
// over the edge are drawn under a clip that is undone before anything else is painted. An unknown
// name leaves only the blush. The path callbacks call their context cc because c is the fruit's
// colour here.
void FruitHead(cairo_t* cr, const Look& l, const Skeleton& s) {
    Ink ink = Style();
    const std::string& h = l.head;
    double cy = s.headCY, rx = s.headRX, ry = s.headRY;
    Color leaf = Color::Hex("#5cc45a");
    // Draws a short stem and one leaf beside it, based on the point where the stem enters the
    // fruit. Call it after the body, or the body would cover the stem's foot. A positive tilt
    // turns the leaf clockwise, that is downwards; the cherry's -0.6 radians lifts it.
    auto stemLeaf = [&](double x, double y, double tilt) {
        Line(cr, x, y + 10, x + 6, y - 22, 9, Color::Hex("#7a4a2a"));
        Toon(
            cr,
            [&](cairo_t* c) {
                // Saving and restoring inside a path callback is deliberate. In cairo the current
                // path is not part of the saved state and its points are transformed as they are
                // added, so the leaf stays rotated after the restore. The restore puts the old
                // transform back before Toon paints, so the outline and later shapes are not
                // rotated.
                cairo_save(c);
                cairo_translate(c, x + 8, y - 14);
                cairo_rotate(c, tilt);
                cairo_move_to(c, 0, 0);
                cairo_curve_to(c, 16, -22, 46, -18, 54, -4);
                cairo_curve_to(c, 40, 10, 14, 12, 0, 0);
                cairo_restore(c);
            },
            leaf, ink);
    };
    // The three share one silhouette. It starts in a dip 18 px below the top of the head, while
    // the first control point lies 14 px above that top, so the shoulders rise on either side of
    // the stem. The left half repeats the right with x negated; edit both or the fruit becomes
    // lopsided.
    if (h == "apple" || h == "peach" || h == "cherry") {
        Color c = h == "apple"   ? Color::Hex("#ff4d4d")
                  : h == "peach" ? Color::Hex("#ffb07a")
                                 : Color::Hex("#e8304a");
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                cairo_move_to(cc, 0, cy - ry + 18);
                cairo_curve_to(cc, rx * 0.6, cy - ry - 14, rx * 1.12, cy - ry * 0.4, rx,
                               cy + ry * 0.2);
                cairo_curve_to(cc, rx * 0.9, cy + ry, rx * 0.3, cy + ry * 1.05, 0, cy + ry * 0.9);
                cairo_curve_to(cc, -rx * 0.3, cy + ry * 1.05, -rx * 0.9, cy + ry, -rx,
                               cy + ry * 0.2);
                cairo_curve_to(cc, -rx * 1.12, cy - ry * 0.4, -rx * 0.6, cy - ry - 14, 0,
                               cy - ry + 18);
                cairo_close_path(cc);
            },
            c, ink);
        // The peach's crease must follow the body and precede the stem, whose foot covers its
        // upper end.
        if (h == "peach") Line(cr, 10, cy - ry + 24, 30, cy + 10, 4, c.Darker(0.25));
        stemLeaf(0, cy - ry + 16, h == "cherry" ? -0.6 : 0.0);
    } else if (h == "orange" || h == "lemon" || h == "kiwi" || h == "watermelon") {
        Color c = h == "orange"  ? Color::Hex("#ff9a1f")
                  : h == "lemon" ? Color::Hex("#ffe23d")
                  : h == "kiwi"  ? Color::Hex("#9c6b3f")
                                 : Color::Hex("#3fae4a");
        // Only the lemon is stretched; for the other three ex equals rx and the body is the plain
        // ellipse.
        double ex = h == "lemon" ? rx * 1.08 : rx;
        Toon(
            cr,
            [&](cairo_t* cc) {
                if (h == "lemon") {
                    cairo_new_sub_path(cc);
                    cairo_move_to(cc, -ex - 14, cy);
                    // The control points lie 1.25 * ry above and below the centre, but a cubic
                    // curve reaches only three quarters of that at its middle, so the lemon is
                    // about 0.94 * ry high on each side. The curves meet at the two pointed ends,
                    // 14 px beyond ex.
                    cairo_curve_to(cc, -ex, cy - ry * 1.25, ex, cy - ry * 1.25, ex + 14, cy);
                    cairo_curve_to(cc, ex, cy + ry * 1.25, -ex, cy + ry * 1.25, -ex - 14, cy);
                    cairo_close_path(cc);
                } else {
                    Ellipse(cc, 0, cy, ex, ry);
                }
            },
            c, ink);
        if (h == "watermelon") {
            cairo_save(cr);
            // The clip is 3 px smaller than the body so that the stripes stay off the outer part
            // of the outline. It is needed because the outer stripes start level with the top of
            // the head, where the ellipse has already curved away, and would otherwise begin
            // outside the fruit.
            Ellipse(cr, 0, cy, ex - 3, ry - 3);
            cairo_clip(cr);
            for (int k = -3; k <= 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, k * 30, cy - ry);
                // The ends of the stripes are k * 30 from the axis while their middles are guided
                // towards k * 40, so they spread like lines on a globe. The +10 and -10 give each
                // a slight wave.
                cairo_curve_to(cr, k * 40 + 10, cy - 30, k * 40 - 10, cy + 30, k * 30, cy + ry);
                Color::Hex("#1f7a32").Use(cr);
                cairo_set_line_width(cr, 12);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
        if (h == "orange" || h == "lemon") {
            cairo_save(cr);
            for (int k = 0; k < 14; ++k) {
                // Scatters the pores without a random generator, so the same picture comes out on
                // every run. The angle advances 2.4 radians per dot and the radius stays between
                // 20 and 79: k = 1 gives 20 + 37 = 57, and k = 2 gives 20 + 74 % 60 = 34.
                double a = k * 2.4, r = 20 + (k * 37 % 60);
                Ellipse(cr, std::cos(a) * r, cy + std::sin(a) * r * 0.8, 3, 3);
            }
            // The loop only gathers ellipses in the path; this one fill paints all 14. The lemon
            // stops here, since only the orange has a stem.
            c.Darker(0.12).Use(cr);
            cairo_fill(cr);
            cairo_restore(cr);
            if (h == "orange") stemLeaf(0, cy - ry + 4, 0.2);
        }
        if (h == "kiwi") {
            cairo_save(cr);
            for (int k = 0; k < 40; ++k) {
                // The same repeatable scatter as for the citrus pores, but each point becomes a
                // short slanted hair. The radius runs from 0 to 94, for example 53 for k = 1 and
                // 106 % 95 = 11 for k = 2, and the vertical factor 0.9 flattens the pattern a
                // little.
                double a = k * 2.39, r = (k * 53 % 95);
                Line(cr, std::cos(a) * r, cy + std::sin(a) * r * 0.9, std::cos(a) * r + 3,
                     cy + std::sin(a) * r * 0.9 - 5, 2, c.Darker(0.3));
            }
            cairo_restore(cr);
        }
    } else if (h == "banana") {
        Color c = Color::Hex("#ffe04a");
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                // The outline starts at the narrow top, bulges far to the right, runs along the
                // bottom and returns up the left side. It ends 16 px left of where it began, and
                // closing that gap forms the blunt end that the brown stub then covers.
                cairo_move_to(cc, -20, cy - ry - 30);
                cairo_curve_to(cc, 60, cy - ry, rx + 10, cy - 10, rx * 0.7, cy + ry);
                cairo_curve_to(cc, 20, cy + ry + 10, -rx * 0.9, cy + ry * 0.6, -rx * 0.9, cy);
                cairo_curve_to(cc, -rx * 0.9, cy - ry * 0.6, -60, cy - ry * 0.9, -36, cy - ry - 24);
                cairo_close_path(cc);
            },
            c, ink);
        Toon(
            cr, [&](cairo_t* cc) { RoundedRect(cc, -40, cy - ry - 44, 18, 22, 5); },
            Color::Hex("#7a5a2a"), Style(4));
    } else if (h == "grape") {
        Color c = Color::Hex("#9b59d0");
        Toon(
            cr,
            [&](cairo_t* cc) {
                // Rows of 4, 3, 2 and 1 berries form a triangle with its point down. Dividing by
                // 2.0 keeps the half steps that centre each row: row 0 gives x = -78, -26, 26 and
                // 78, and row 3 gives 0. Integer division would shift the even rows sideways.
                for (int row = 0; row < 4; ++row) {
                    int n = 4 - row;
                    for (int k = 0; k < n; ++k) {
                        double x = (k - (n - 1) / 2.0) * 52, y = cy - ry * 0.55 + row * 50;
                        Ellipse(cc, x, y, 34, 34);
                    }
                }
            },
            c, ink);
        // A second ellipse in the berry colour, with Style(0), goes over the middle of the bunch.
        // It hides the berry edges there and leaves a plain area for the face, while the bumpy rim
        // stays visible.
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 0, cy - 10, rx * 0.78, ry * 0.72); }, c, Style(0));
        stemLeaf(0, cy - ry - 10, -0.3);
    } else if (h == "pineapple") {
        Color c = Color::Hex("#ffc83d");
        // The crown leaves come before the body so that it can overlap their bases. The middle
        // leaf is tallest, with its tip 70 px above the head; each step outwards loses 18 px, so
        // the outermost tips are at 34 px.
        for (int k = -2; k <= 2; ++k) {
            Toon(
                cr,
                [&](cairo_t* cc) {
                    cairo_move_to(cc, k * 16 - 14, cy - ry + 10);
                    cairo_line_to(cc, k * 26, cy - ry - 70 + std::abs(k) * 18);
                    cairo_line_to(cc, k * 16 + 14, cy - ry + 10);
                    cairo_close_path(cc);
                },
                leaf, ink);
        }
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 0, cy + 4, rx * 0.92, ry * 1.04); }, c, ink);
        cairo_save(cr);
        Ellipse(cr, 0, cy + 4, rx * 0.92 - 3, ry * 1.04 - 3);
        cairo_clip(cr);
        // Two families of 45-degree lines, 30 px apart, cross to form the diamond pattern. They
        // run far past the fruit on purpose and depend on the clip above to cut them off; the
        // restore must follow before the blush is drawn.
        for (int k = -6; k <= 6; ++k) {
            Line(cr, k * 30 - 120, cy - 120, k * 30 + 120, cy + 120, 3, c.Darker(0.3));
            Line(cr, k * 30 + 120, cy - 120, k * 30 - 120, cy + 120, 3, c.Darker(0.3));
        }
        cairo_restore(cr);
    } else if (h == "strawberry") {
        Color c = Color::Hex("#ff3b5c");
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                cairo_move_to(cc, 0, cy + ry + 10);
                cairo_curve_to(cc, rx * 0.8, cy + ry * 0.6, rx * 1.1, cy - ry * 0.3, rx * 0.8,
                               cy - ry * 0.8);
                cairo_curve_to(cc, rx * 0.4, cy - ry * 1.1, -rx * 0.4, cy - ry * 1.1, -rx * 0.8,
                               cy - ry * 0.8);
                cairo_curve_to(cc, -rx * 1.1, cy - ry * 0.3, -rx * 0.8, cy + ry * 0.6, 0,
                               cy + ry + 10);
                cairo_close_path(cc);
            },
            c, ink);
        cairo_save(cr);
        for (int k = 0; k < 16; ++k) {
            // Seeds come from a fixed formula, with x between -75 and 74 and y between 40 px above
            // and 89 px below the centre. The next test drops those outside the tapering body. For
            // k = 4, x = 148 - 75 = 73 and y is 42 below, where the limit is 70 - 12.6 = 57.4, so
            // the seed is skipped. For k = 0, x = -75 at 40 above has a limit of 82 and stays.
            double x = ((k * 37) % 150) - 75, y = cy - 40 + ((k * 53) % 130);
            if (std::abs(x) > 70 - (y - cy) * 0.3) continue;
            Ellipse(cr, x, y, 3, 5);
        }
        Color::Hex("#ffe9a0").Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        // Five small leaves share one root near the top of the berry and fan out over it, so they
        // have to follow the body. Outer leaves hang lower, since both the tip and the side point
        // drop with |k|.
        for (int k = -2; k <= 2; ++k) {
            Toon(
                cr,
                [&](cairo_t* cc) {
                    cairo_move_to(cc, 0, cy - ry * 0.86);
                    cairo_line_to(cc, k * 30 - 12, cy - ry * 0.86 - 6 + std::abs(k) * 8);
                    cairo_line_to(cc, k * 26, cy - ry * 0.86 - 30 + std::abs(k) * 12);
                    cairo_close_path(cc);
                },
                leaf, Style(4));
        }
    } else if (h == "pear") {
        Color c = Color::Hex("#b6dc4f");
        Toon(
            cr,
            [&](cairo_t* cc) {
                // The neck is guided by control points only 50 px from the axis, whatever rx is,
                // and the belly then widens to the full head width at 30 px below the centre.
                cairo_new_sub_path(cc);
                cairo_move_to(cc, 0, cy - ry - 6);
                cairo_curve_to(cc, 50, cy - ry - 6, 50, cy - 30, rx, cy + 30);
                cairo_curve_to(cc, rx * 1.1, cy + ry, -rx * 1.1, cy + ry, -rx, cy + 30);
                cairo_curve_to(cc, -50, cy - 30, -50, cy - ry - 6, 0, cy - ry - 6);
                cairo_close_path(cc);
            },
            c, ink);
        stemLeaf(0, cy - ry - 4, 0.3);
    }
    Cheeks(cr, s, 0.55);
}

// Works like FruitHead: the name picks one figure, parts that should seem attached behind are
// painted before the body, and details follow. The face itself comes from Eyes and Mouth, so a
// body needs a calm area around the eye and mouth positions. An unknown name yields only the
// blush.
void CreatureHead(cairo_t* cr, const Look& l, const Skeleton& s) {
    Ink ink = Style();
    const std::string& h = l.head;
    double cy = s.headCY, rx = s.headRX, ry = s.headRY;
    if (h == "shark") {
        Color c = Color::Hex("#6f9fd8");
        Toon(
            cr,
            [&](cairo_t* cc) {
                // The fin goes first; its base reaches below the top of the head ellipse at the
                // middle, so the body hides the join.
                cairo_move_to(cc, -20, cy - ry + 6);
                cairo_line_to(cc, 10, cy - ry - 60);
                cairo_line_to(cc, 40, cy - ry + 10);
                cairo_close_path(cc);
            },
            c.Darker(0.1), ink);
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 0, cy, rx, ry); }, c, ink);
        cairo_save(cr);
        Ellipse(cr, 0, cy + 40, rx * 0.75, ry * 0.5);
        Color::Hex("#f2f6ff").Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        for (int k = 0; k < 3; ++k)
            Line(cr, rx - 30 - k * 10, cy - 10 + k * 4, rx - 24 - k * 10, cy + 26 + k * 4, 4,
                 c.Darker(0.35));
    } else if (h == "cup") {
        Color c = Color::Hex("#fff4e6");
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                // The handle is a half ring: the outer arc goes down the right side, and the
                // negative arc comes back up at half the radius. Going back in the opposite
                // direction is what leaves the hole open. Its two ends lie behind the cup's wall,
                // which is painted next.
                cairo_arc(cc, rx - 6, cy + 10, 36, -M_PI / 2, M_PI / 2);
                cairo_arc_negative(cc, rx - 6, cy + 10, 18, M_PI / 2, -M_PI / 2);
                cairo_close_path(cc);
            },
            c, ink);
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_move_to(cc, -rx, cy - ry + 10);
                cairo_line_to(cc, rx, cy - ry + 10);
                cairo_line_to(cc, rx * 0.82, cy + ry);
                cairo_curve_to(cc, rx * 0.4, cy + ry + 10, -rx * 0.4, cy + ry + 10, -rx * 0.82,
                               cy + ry);
                cairo_close_path(cc);
            },
            c, ink);
        // The surface of the drink is centred on the straight top edge of the cup and has the same
        // half width, so it turns that edge into a round rim. It has to come after the body.
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 0, cy - ry + 10, rx, 20); }, Color::Hex("#8a5230"),
            ink);
        Line(cr, -rx * 0.9, cy + 30, rx * 0.86, cy + 30, 14, l.role);
        for (int k = -1; k <= 1; ++k) {
            cairo_save(cr);
            cairo_new_path(cr);
            // Each wisp is an S-curve made by control points 16 px to the right and then 16 px to
            // the left. It is stroked and not filled, so the line width has to be set inside this
            // save block to keep it from leaking into later drawing.
            cairo_move_to(cr, k * 30, cy - ry - 10);
            cairo_curve_to(cr, k * 30 + 16, cy - ry - 30, k * 30 - 16, cy - ry - 46, k * 30,
                           cy - ry - 64);
            kWhite.Alpha(0.8).Use(cr);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    } else if (h == "log") {
        Color c = Color::Hex("#b9824c");
        Toon(
            cr, [&](cairo_t* cc) { RoundedRect(cc, -rx * 0.85, cy - ry, rx * 1.7, ry * 2, 40); }, c,
            ink);
        // The bark lines are drawn before the cut face, so that the pale disc at the top stays on
        // top of them. Each leans 4 px to the left on its way down.
        for (int k = 0; k < 5; ++k)
            Line(cr, -60 + k * 30, cy - ry + 40, -64 + k * 30, cy + ry - 16, 4, c.Darker(0.3));
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 0, cy - ry + 10, rx * 0.8, 22); },
            Color::Hex("#f1c98e"), ink);
        cairo_save(cr);
        cairo_new_path(cr);
        Ellipse(cr, 0, cy - ry + 10, rx * 0.45, 11);
        c.Darker(0.2).Use(cr);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (h == "blob") {
        Color c = l.role.Lighter(0.15);
        Toon(
            cr,
            [&](cairo_t* cc) {
                // Ten points go clockwise from the top. Those along the bottom alternate between
                // ry and up to 30 px below it, which makes the dripping edge. The two sides differ
                // slightly so that the blob does not look mirrored. Keep the points in order round
                // the shape, or the outline would cross itself.
                SmoothClosed(cc, {{0, cy - ry - 20},
                                  {rx * 0.8, cy - ry * 0.7},
                                  {rx, cy + 10},
                                  {rx * 0.85, cy + ry + 20},
                                  {rx * 0.4, cy + ry},
                                  {0, cy + ry + 30},
                                  {-rx * 0.5, cy + ry},
                                  {-rx * 0.9, cy + ry + 14},
                                  {-rx, cy},
                                  {-rx * 0.7, cy - ry * 0.75}});
            },
            c, ink);
    } else if (h == "croc") {
        Color c = Color::Hex("#4fb35a");
        // The two bumps are painted first and the head overlaps them. They are part of the
        // silhouette only: Eyes has a special position for the frog species, while this creature's
        // eyes stay at the skeleton's eye line.
        for (int side : {-1, 1})
            Toon(
                cr, [&](cairo_t* cc) { Ellipse(cc, side * 44, cy - ry + 4, 36, 32); }, c, ink);
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 0, cy + 8, rx + 6, ry - 4); }, c, ink);
        cairo_save(cr);
        for (int k = 0; k < 6; ++k) Ellipse(cr, -50 + k * 20, cy + 60 - (k % 2) * 4, 7, 5);
        c.Darker(0.25).Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (h == "toaster") {
        Color c = Color::Hex("#c9d3de");
        // The slices reach from 34 px above the top of the head to 26 px below it. The casing
        // starts 6 px below that top and is drawn next, so 40 px of bread show and the lowest 20
        // px appear to be inside. The slots are added last at the same x positions.
        for (int k : {-1, 1}) {
            Toon(
                cr, [&](cairo_t* cc) { RoundedRect(cc, k * 34 - 26, cy - ry - 34, 52, 60, 16); },
                Color::Hex("#e9b26b"), ink);
        }
        Toon(
            cr, [&](cairo_t* cc) { RoundedRect(cc, -rx, cy - ry + 6, rx * 2, ry * 1.9, 36); }, c,
            ink);
        for (int k : {-1, 1})
            Line(cr, k * 34 - 22, cy - ry + 20, k * 34 + 22, cy - ry + 20, 8, c.Darker(0.45));
        // The lever starts 14 px inside the right edge and is 22 px wide, so 8 px of it stick out
        // of the casing.
        Toon(
            cr, [&](cairo_t* cc) { RoundedRect(cc, rx - 14, cy + 10, 22, 40, 8); }, l.role,
            Style(4));
    } else if (h == "brain") {
        Color c = Color::Hex("#ff9fc4");
        Toon(
            cr,
            [&](cairo_t* cc) {
                // Seven lobes fan over the top from 0.9 pi to 2.1 pi, which is symmetrical about
                // 1.5 pi, straight up, at k = 3. The large ellipse joins the same path, filling
                // the space under the lobes so that lobes and base make one body.
                for (int k = 0; k < 7; ++k) {
                    double a = M_PI * (0.9 + k / 5.0);
                    Ellipse(cc, std::cos(a) * rx * 0.62, cy + std::sin(a) * ry * 0.55 - 10, 46, 40);
                }
                Ellipse(cc, 0, cy + 10, rx * 0.95, ry * 0.8);
            },
            c, ink);
        // Four wavy folds at x = -60, -20, 20 and 60 are stroked on the upper half and end 6 px
        // above the centre. The new path at each round keeps one fold from being joined to
        // anything drawn earlier.
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            cairo_new_path(cr);
            double x = -60 + k * 40;
            cairo_move_to(cr, x, cy - ry + 30);
            cairo_curve_to(cr, x + 20, cy - 40, x - 20, cy - 20, x + 6, cy - 6);
            c.Darker(0.3).Use(cr);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    Cheeks(cr, s, 0.5);
}

}  // namespace

// Chooses the painter by species; the look's hair, head name and colours are then read by that
// painter. Anything not listed, including "human" and "baby", gets the human head. Call it after
// HairBack and HatBack and before the eyes, mouth, accessories and hat, because its opaque fill
// would cover them.
void Head(cairo_t* cr, const Look& l, const Skeleton& s) {
    if (l.species == "ghost")
        GhostHead(cr, l, s);
    else if (l.species == "rat" || l.species == "cat" || l.species == "dog" || l.species == "frog")
        AnimalHead(cr, l, s);
    else if (l.species == "fruit")
        FruitHead(cr, l, s);
    else if (l.species == "creature")
        CreatureHead(cr, l, s);
    else
        HumanHead(cr, l, s);
}

// Paints the hair that belongs behind the head. It must run before Head: the shapes for long, bob
// and curly hair are wider than the head and would hide the face if drawn later. Other species
// have no hair, so their hair field is ignored, and styles without a back part draw nothing.
void HairBack(cairo_t* cr, const Look& l, const Skeleton& s) {
    if (l.species != "human" && l.species != "baby") return;
    Ink ink = Style();
    if (l.hair == "long") {
        Toon(
            cr,
            [&](cairo_t* c) {
                RoundedRect(c, -s.headRX - 8, s.headCY - 40, 2 * s.headRX + 16, 160, 50);
            },
            l.hairColor, ink);
    } else if (l.hair == "ponytail") {
        Toon(
            cr,
            [&](cairo_t* c) {
                // The tail leaves the top of the head right of centre, swings out past the side
                // and ends in a point 90 px below the head's centre. The second curve returns
                // closer in, which gives the tail its thickness.
                cairo_move_to(c, s.headRX * 0.5, s.headCY - s.headRY + 6);
                cairo_curve_to(c, s.headRX * 1.5, s.headCY - s.headRY, s.headRX * 1.4,
                               s.headCY + 60, s.headRX * 0.9, s.headCY + 90);
                cairo_curve_to(c, s.headRX * 1.0, s.headCY + 40, s.headRX * 0.9, s.headCY - 40,
                               s.headRX * 0.3, s.headCY - s.headRY + 30);
                cairo_close_path(c);
            },
            l.hairColor, ink);
    } else if (l.hair == "pigtails") {
        for (int side : {-1, 1}) {
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, side * (s.headRX + 20), s.headCY - 10, 30, 48); },
                l.hairColor, ink);
        }
    } else if (l.hair == "bob" || l.hair == "curly") {
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 0, s.headCY + 4, s.headRX + 10, s.headRY + 4); },
            l.hairColor, ink);
    }
}

// Draws both eyes, open or closed, then the brows. The closed form is tested first and overrides
// the eye style, so a blink looks the same for all of them. It has to follow Head and to precede
// FaceAccessory, since the lenses of glasses are tinted over the eyes.
void Eyes(cairo_t* cr, const Look& l, const Skeleton& s, bool open) {
    // rfind with start position 0 can match only at the beginning of the string, so this is a
    // prefix test: "mask_circle" passes and a name with "mask_" further in does not. FaceAccessory
    // uses the same test to draw the mask.
    bool masked = l.face.rfind("mask_", 0) == 0;
    if (masked) return;  // the mask covers the eyes
    double y = s.eyeY, dx = s.eyeDX;
    // Frog eyes ignore the skeleton and sit on the bumps that AnimalHead draws. Accessories still
    // use the skeleton's eye line.
    if (l.species == "frog") {
        y = s.headCY - 66;
        dx = 46;
    }
    for (int side : {-1, 1}) {
        double x = side * dx;
        if (!open) {
            cairo_save(cr);
            cairo_new_path(cr);
            // The negative arc runs from 162 degrees down to 18 degrees and so passes through 90
            // degrees, which points down in cairo. The result is a shallow bowl, as of a lowered
            // lid. The new path before it avoids a line from an earlier point to the start of the
            // arc.
            cairo_arc_negative(cr, x, y - 2, 14, M_PI * 0.9, M_PI * 0.1);
            kEye.Use(cr);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_restore(cr);
            continue;
        }
        // A hollow eye is one dark oval with a single glint; it needs no white or pupil, so the
        // loop goes straight to the other side.
        if (l.eyes == "hollow") {
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, x, y, 17, 26); }, kEye, Style(0));
            cairo_save(cr);
            Ellipse(cr, x - 5, y - 10, 5, 7);
            kWhite.Alpha(0.9).Use(cr);
            cairo_fill(cr);
            cairo_restore(cr);
            continue;
        }
        double rx = l.eyes == "wide" ? 22 : 18, ry = l.eyes == "wide" ? 26 : 22;
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x, y, rx, ry); }, kWhite, Style(4.5));
        if (l.eyes == "spiral") {
            cairo_save(cr);
            cairo_new_path(cr);
            // The first line_to after a new path acts as a move_to, so no special start is needed.
            // The spiral makes a little over three turns, and its radius grows from 1 to 1 + 59 *
            // 0.28 = 17.5, just inside the 18 px half width of the white. More points would need a
            // smaller growth rate.
            for (int k = 0; k < 60; ++k) {
                double a = k * 0.35, r = 1 + k * 0.28;
                cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
            }
            kEye.Use(cr);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
            cairo_restore(cr);
            continue;
        }
        // Wide eyes combine a larger white with a slightly smaller pupil, so more white shows
        // around it and the look is startled.
        double pr = l.eyes == "wide" ? 12 : 13;
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, x + side * 1.5, y + 3, pr, pr + 2); }, kEye, Style(0));
        cairo_save(cr);
        // The pupil's offset is multiplied by side, so the pupils turn slightly outwards, but the
        // glint offsets are not. Both eyes therefore have the large glint at the upper left and
        // the small one at the lower right, as from one light.
        Ellipse(cr, x + side * 1.5 - 5, y - 3, 5, 5.5);
        kWhite.Use(cr);
        cairo_fill(cr);
        Ellipse(cr, x + side * 1.5 + 5, y + 9, 2.5, 2.5);
        cairo_fill(cr);
        cairo_restore(cr);
        // A lid over the upper half of the finished eye makes it sleepy, so it must come after the
        // pupil and glints. Its colour has to suit the head behind it: a lilac for ghosts, skin
        // for people, and FurOf for the rest.
        if (l.eyes == "sleepy") {
            Toon(
                cr,
                [&](cairo_t* c) {
                    cairo_new_sub_path(c);
                    cairo_arc(c, x, y, rx + 1, M_PI, 2 * M_PI);
                    cairo_close_path(c);
                },
                l.species == "ghost"
                    ? Color::Hex("#e4ddfb")
                    : (l.species == "human" || l.species == "baby" ? l.skin : FurOf(l)),
                Style(4.5));
        }
    }
    // Brows for the grown-ups make faces read better from afar.
    if (l.species == "human" && open && l.eyes != "sleepy") {
        for (int side : {-1, 1}) {
            Line(cr, side * (dx - 12), y - 34, side * (dx + 12), y - 38, 6,
                 l.hairColor.Darker(0.2));
        }
    }
}

// Draws the closed or the open mouth around mouthY, and has to come after Head. The frog's is
// wider and 14 px lower to suit its flatter face. A pacifier is part of the closed mouth: it
// replaces the smile, and when the mouth opens the normal open shape is drawn instead.
void Mouth(cairo_t* cr, const Look& l, const Skeleton& s, bool open) {
    double y = s.mouthY;
    if (l.species == "frog") y += 14;
    if (!open) {
        if (l.face == "pacifier") {
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, 0, y + 2, 26, 16); }, l.role, Style(4));
            Toon(
                cr, [&](cairo_t* c) { Ellipse(c, 0, y + 2, 10, 8); }, Color::Hex("#ffffff"),
                Style(3));
            return;
        }
        double w = l.species == "frog" ? 40 : 18;
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -w, y - 4);
        // The ends are at y - 4 and both control points at y + 10, so the lowest point of the
        // smile is a quarter of the first plus three quarters of the second, y + 6.5.
        cairo_curve_to(cr, -w / 2, y + 10, w / 2, y + 10, w, y - 4);
        Color::Hex("#5a2430").Use(cr);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    double w = l.species == "frog" ? 40 : 22, h = l.species == "frog" ? 30 : 26;
    // One outline serves three times: as the dark fill, as the clip for tongue and teeth, and as
    // the final contour. Sharing it guarantees that they match exactly, so any change to the
    // mouth's form belongs here.
    auto shape = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -w, y - 8);
        cairo_curve_to(c, -w / 2, y - 12, w / 2, y - 12, w, y - 8);
        cairo_curve_to(c, w, y + h * 0.8, -w, y + h * 0.8, -w, y - 8);
        cairo_close_path(c);
    };
    Toon(cr, shape, Color::Hex("#7a2634"), Style(5));
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    // The tongue is meant to be cut by the clip. For the usual mouth with h = 26 it spans y + 5.2
    // to y + 23.4, while the mouth ends at about y + 13.6 in the middle, so only its rounded top
    // is seen.
    Ellipse(cr, 0, y + h * 0.55, w * 0.6, h * 0.35);
    Color::Hex("#ff7b8a").Use(cr);
    cairo_fill(cr);
    // The strip of teeth starts at y - 14, above the lip, and the clip trims it to the curve of
    // the upper lip. Its lower edge at y - 5 stays straight.
    cairo_rectangle(cr, -w, y - 14, 2 * w, 9);
    kWhite.Use(cr);
    cairo_fill(cr);
    if (l.species == "rat") {
        // The rat's two front teeth reach down to y + 4 with a 2 px gap between them. They take
        // the white still set as source by the strip above, so they must directly follow it.
        cairo_rectangle(cr, -9, y - 10, 8, 14);
        cairo_rectangle(cr, 1, y - 10, 8, 14);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Draws the shape again with a fully transparent fill, only for its contour. The tongue and
    // teeth were painted over the inner half of the first contour, and this puts it back. It must
    // come after the restore, which removes the clip.
    Toon(cr, shape, Color::Hex("#7a2634").Alpha(0), Style(5));
}

// Adds whatever the face field names over the finished eyes and head. Names without a branch draw
// nothing; "pacifier" is one of these, as Mouth handles it.
void FaceAccessory(cairo_t* cr, const Look& l, const Skeleton& s) {
    const std::string& f = l.face;
    double y = s.eyeY, dx = s.eyeDX;
    Color frame = Color::Hex("#2b2233");
    if (f == "glasses" || f == "monocle") {
        for (int side : {-1, 1}) {
            // The monocle reuses the lens code and skips the left side, so it sits over the eye at
            // +dx.
            if (f == "monocle" && side < 0) continue;
            cairo_save(cr);
            cairo_new_path(cr);
            Ellipse(cr, side * dx, y, 25, 25);
            kWhite.Alpha(0.25).Use(cr);
            // The fill keeps the path so that the same circle can be stroked as the frame. A plain
            // fill would clear it and the stroke would draw nothing.
            cairo_fill_preserve(cr);
            (f == "monocle" ? Color::Hex("#d9ab3a") : frame).Use(cr);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // The lenses have a radius of 25, so the bridge runs exactly from one inner edge to the
        // other. The monocle's cord starts 16 px right of and 20 px below the lens centre, which
        // is about 25.6 px away and thus on the rim.
        if (f == "glasses") Line(cr, -dx + 25, y - 2, dx - 25, y - 2, 5, frame);
        if (f == "monocle") Line(cr, dx + 16, y + 20, dx + 30, y + 80, 3, Color::Hex("#d9ab3a"));
    } else if (f == "sunglasses" || f == "shades") {
        bool pixel = f == "shades";
        for (int side : {-1, 1}) {
            Toon(
                cr,
                [&](cairo_t* c) {
                    if (pixel) {
                        cairo_rectangle(c, side * dx - 26, y - 14, 52, 28);
                    } else {
                        cairo_new_sub_path(c);
                        cairo_move_to(c, side * dx - 28, y - 14);
                        cairo_line_to(c, side * dx + 28, y - 14);
                        cairo_curve_to(c, side * dx + 28, y + 24, side * dx - 28, y + 24,
                                       side * dx - 28, y - 14);
                        cairo_close_path(c);
                    }
                },
                frame, Style(0));
        }
        // The bar joins both lenses along their upper edges and is painted over them. For either
        // style the glints come last, as they lie on the lenses.
        Line(cr, -dx, y - 12, dx, y - 12, 7, frame);
        cairo_save(cr);
        if (pixel) {
            // Two blocks per lens touch only at a corner, like steps, to give the blocky style its
            // stair-shaped shine. They are not mirrored, so both lenses shine alike.
            for (int side : {-1, 1}) {
                cairo_rectangle(cr, side * dx - 18, y - 8, 10, 7);
                cairo_rectangle(cr, side * dx - 8, y - 1, 10, 7);
            }
        } else {
            for (int side : {-1, 1}) Ellipse(cr, side * dx - 10, y - 5, 8, 5);
        }
        kWhite.Alpha(0.85).Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (f == "mustache" || f == "beard") {
        Color hc = l.hairColor;
        // A beard always includes the moustache. It goes first so that the moustache, drawn for
        // both names, lies over it. Both use the hair colour, so recolouring the hair recolours
        // them too.
        if (f == "beard") {
            Toon(
                cr,
                [&](cairo_t* c) {
                    cairo_move_to(c, -s.headRX + 10, s.headCY + 10);
                    cairo_curve_to(c, -s.headRX + 20, s.headCY + s.headRY + 50, s.headRX - 20,
                                   s.headCY + s.headRY + 50, s.headRX - 10, s.headCY + 10);
                    // The return curve passes near the mouth and cuts the upper edge of the beard
                    // into a hollow, leaving the cheeks and eyes free.
                    cairo_curve_to(c, s.headRX * 0.5, s.mouthY + 30, -s.headRX * 0.5, s.mouthY + 30,
                                   -s.headRX + 10, s.headCY + 10);
                    cairo_close_path(c);
                },
                hc, Style(5));
        }
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, 0, s.mouthY - 16);
                cairo_curve_to(c, 20, s.mouthY - 30, 46, s.mouthY - 20, 50, s.mouthY - 8);
                cairo_curve_to(c, 30, s.mouthY - 12, 14, s.mouthY - 8, 0, s.mouthY - 10);
                cairo_curve_to(c, -14, s.mouthY - 8, -30, s.mouthY - 12, -50, s.mouthY - 8);
                cairo_curve_to(c, -46, s.mouthY - 20, -20, s.mouthY - 30, 0, s.mouthY - 16);
                cairo_close_path(c);
            },
            hc, Style(4));
    } else if (f.rfind("mask_", 0) == 0) {
        Color mask = Color::Hex("#1e1b24");
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_new_sub_path(c);
                // The mask covers the eye area, which is why Eyes draws nothing for these names.
                // Its lower edge ends 18 px above the mouth at the centre, so the mouth stays
                // visible and can still open and close.
                cairo_move_to(c, -s.headRX + 6, s.headCY - 40);
                cairo_curve_to(c, -s.headRX * 0.5, s.headCY - 66, s.headRX * 0.5, s.headCY - 66,
                               s.headRX - 6, s.headCY - 40);
                cairo_curve_to(c, s.headRX - 2, s.headCY + 10, s.headRX * 0.5, s.mouthY - 14, 0,
                               s.mouthY - 18);
                cairo_curve_to(c, -s.headRX * 0.5, s.mouthY - 14, -s.headRX + 2, s.headCY + 10,
                               -s.headRX + 6, s.headCY - 40);
                cairo_close_path(c);
            },
            mask, Style(5));
        cairo_save(cr);
        cairo_new_path(cr);
        double cy = s.headCY - 14;
        // The part of the name after the prefix selects the sign. Any mask name other than circle
        // and triangle gets the square, so a misspelt one still produces a mask.
        if (f == "mask_circle")
            cairo_arc(cr, 0, cy, 26, 0, 2 * M_PI);
        else if (f == "mask_triangle") {
            cairo_move_to(cr, 0, cy - 28);
            cairo_line_to(cr, 30, cy + 22);
            cairo_line_to(cr, -30, cy + 22);
            cairo_close_path(cr);
        } else
            cairo_rectangle(cr, -24, cy - 24, 48, 48);
        kWhite.Use(cr);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// Paints the parts of a hat that hang behind the head; only the veil and the hood have any. It
// must run before Head, because the hood's ellipse is larger than the head and would hide the
// face. Hat later adds the matching front parts.
void HatBack(cairo_t* cr, const Look& l, const Skeleton& s) {
    Ink ink = Style();
    if (l.hat == "veil") {
        Toon(
            cr,
            [&](cairo_t* c) {
                cairo_move_to(c, -s.headRX * 0.8, s.headCY - s.headRY * 0.6);
                cairo_curve_to(c, -s.headRX * 1.6, s.headCY + 40, -s.headRX * 1.5, s.headCY + 220,
                               -s.headRX * 1.2, s.headCY + 260);
                cairo_line_to(c, s.headRX * 1.2, s.headCY + 260);
                cairo_curve_to(c, s.headRX * 1.5, s.headCY + 220, s.headRX * 1.6, s.headCY + 40,
                               s.headRX * 0.8, s.headCY - s.headRY * 0.6);
                cairo_close_path(c);
            },
            Color::Hex("#ffffff").Alpha(0.85), ink);
    } else if (l.hat == "hood") {
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, 0, s.headCY + 6, s.headRX + 26, s.headRY + 24); },
            l.hatColorSet ? l.hatColor : l.outfitColor, ink);
    }
}

// Draws the front of the headwear over the finished head and hair; an unknown name draws nothing.
// Most hats are placed from the top of the head ellipse, while those that wrap the skull use arcs
// of about headRX around the head's centre. Each hat is built from back to front. The role colour
// often replaces the hat colour, so hatColor affects only some of them.
void Hat(cairo_t* cr, const Look& l, const Skeleton& s) {
    Ink ink = Style();
    double top = s.headCY - s.headRY;
    Color c = l.hatColor;
    const std::string& h = l.hat;
    if (h == "headband") {
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                // The upper and lower edges use the same radius with centres 22 px apart, so the
                // band is 22 px high in the middle. The lower arc runs backwards to bring the
                // outline round to its start.
                cairo_arc(cc, 0, s.headCY + 30, s.headRX + 4, M_PI * 1.17, M_PI * 1.83);
                cairo_arc_negative(cc, 0, s.headCY + 52, s.headRX + 4, M_PI * 1.8, M_PI * 1.2);
                cairo_close_path(cc);
            },
            l.role, ink);
    } else if (h == "cap" || h == "capback") {
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                // A half disc whose straight edge lies 30 px above the head's centre. The front
                // peak or, for a cap worn backwards, the small strap is laid over that edge next.
                cairo_arc(cc, 0, s.headCY - 30, s.headRX + 2, M_PI * 1.0, M_PI * 2.0);
                cairo_close_path(cc);
            },
            c, ink);
        if (h == "cap") {
            Toon(
                cr,
                [&](cairo_t* cc) {
                    cairo_move_to(cc, -s.headRX + 10, s.headCY - 34);
                    cairo_curve_to(cc, -40, s.headCY - 60, 60, s.headCY - 60, s.headRX + 40,
                                   s.headCY - 26);
                    cairo_curve_to(cc, 60, s.headCY - 16, -40, s.headCY - 16, -s.headRX + 10,
                                   s.headCY - 34);
                    cairo_close_path(cc);
                },
                c.Darker(0.15), ink);
        } else {
            Toon(
                cr, [&](cairo_t* cc) { RoundedRect(cc, -30, s.headCY - 50, 60, 18, 8); },
                c.Darker(0.15), ink);
        }
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 0, top - 6, 10, 7); }, c.Darker(0.2), Style(3));
    } else if (h == "veil") {
        Toon(
            cr,
            [&](cairo_t* cc) {
                // Five blossoms form a low arch: the middle one is centred 4 px above the top of
                // the head and the outer two 8 px below it. The cloth behind the head is HatBack's
                // part.
                for (int k = -2; k <= 2; ++k)
                    Ellipse(cc, k * 22, top + 8 - (2 - std::abs(k)) * 6, 12, 12);
            },
            Color::Hex("#fff3c4"), Style(4));
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 0, top - 6, 9, 9); }, l.role, Style(3));
    } else if (h == "tophat") {
        // Ghosts get a slightly lighter, more violet black than the other wearers.
        Color black = l.species == "ghost" ? Color::Hex("#3b3052") : Color::Hex("#2a2435");
        Toon(
            cr, [&](cairo_t* cc) { RoundedRect(cc, -58, top - 88, 116, 96, 12); }, black, ink);
        // The brim is centred on the lower edge of the cylinder and painted after it, so it hides
        // that edge and makes the hat look round.
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 0, top + 8, 96, 16); }, black, ink);
        Line(cr, -56, top - 12, 56, top - 12, 14, l.role);
    } else if (h == "beanie" || h == "propeller") {
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                cairo_arc(cc, 0, s.headCY - 20, s.headRX + 2, M_PI * 1.0, M_PI * 2.0);
                cairo_close_path(cc);
            },
            h == "beanie" ? c : l.role, ink);
        if (h == "beanie") {
            Toon(
                cr,
                [&](cairo_t* cc) {
                    // The folded band covers the straight edge of the dome, which lies at headCY -
                    // 20 within the band's range of 36 to 6 px above the centre.
                    RoundedRect(cc, -s.headRX - 6, s.headCY - 36, 2 * s.headRX + 12, 30, 14);
                },
                c.Darker(0.12), ink);
            Toon(
                cr, [&](cairo_t* cc) { Ellipse(cc, 0, top - 34, 20, 18); }, c.Lighter(0.3), ink);
        } else {
            Line(cr, 0, top - 16, 0, top - 42, 6, Color::Hex("#555555"));
            Toon(
                cr,
                [&](cairo_t* cc) {
                    // Each blade is 34 px from the axis with a half width of 34, so the two meet
                    // exactly at the rod. They are painted after the rod and cover its upper end.
                    Ellipse(cc, -34, top - 46, 34, 10);
                    Ellipse(cc, 34, top - 46, 34, 10);
                },
                Color::Hex("#ffd23f"), ink);
        }
    } else if (h == "gradcap") {
        Toon(
            cr, [&](cairo_t* cc) { RoundedRect(cc, -62, top - 12, 124, 40, 10); },
            Color::Hex("#2a2435"), ink);
        Toon(
            cr,
            [&](cairo_t* cc) {
                // The board is a flat diamond seen at an angle and overlaps the part that grips
                // the head, so it comes second. The tassel starts at its centre, runs to the right
                // and then hangs down; the second line begins where the first ends.
                cairo_move_to(cc, 0, top - 62);
                cairo_line_to(cc, 124, top - 30);
                cairo_line_to(cc, 0, top + 2);
                cairo_line_to(cc, -124, top - 30);
                cairo_close_path(cc);
            },
            Color::Hex("#2a2435"), ink);
        Line(cr, 0, top - 30, 90, top - 20, 4, l.role);
        Line(cr, 90, top - 20, 92, top + 30, 6, l.role);
    } else if (h == "bonnet") {
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                // Angles above 2 pi let the arc continue past the right side in one sweep from 0.9
                // pi to 2.1 pi, 216 degrees over the top. The inner arc goes back the other way
                // with a smaller radius, so the result is a band that leaves the face free.
                cairo_arc(cc, 0, s.headCY, s.headRX + 16, M_PI * 0.9, M_PI * 2.1);
                cairo_arc_negative(cc, 0, s.headCY + 6, s.headRX - 6, M_PI * 2.05, M_PI * 0.95);
                cairo_close_path(cc);
            },
            l.role2, ink);
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, s.headRX - 6, s.headCY + 50, 16, 12); }, l.role,
            Style(4));
    } else if (h == "partyhat") {
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_move_to(cc, -44, top + 16);
                cairo_line_to(cc, 8, top - 110);
                cairo_line_to(cc, 50, top + 16);
                cairo_close_path(cc);
            },
            l.role, ink);
        cairo_save(cr);
        // The cone's outline is repeated as a clip so that the slanted stripes, which are wider
        // than the hat, end at its sides. It must match the triangle above. The restore has to
        // precede the pompom, which sticks out beyond the tip.
        cairo_move_to(cr, -44, top + 16);
        cairo_line_to(cr, 8, top - 110);
        cairo_line_to(cr, 50, top + 16);
        cairo_close_path(cr);
        cairo_clip(cr);
        for (int k = 0; k < 5; ++k)
            Line(cr, -60, top + 10 - k * 30, 60, top - 20 - k * 30, 10,
                 Color::Hex("#ffffff").Alpha(0.8));
        cairo_restore(cr);
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 8, top - 112, 14, 14); }, Color::Hex("#ffd23f"),
            Style(4));
    } else if (h == "hood") {
        Color hc = l.hatColorSet ? l.hatColor : l.outfitColor;
        Toon(
            cr,
            [&](cairo_t* cc) {
                cairo_new_sub_path(cc);
                // The rim is an open ring: the outer arc matches the width of HatBack's hood, and
                // the inner one leaves 2 px around the head's half width. The face shows through
                // the gap, so this must never become a filled disc.
                cairo_arc(cc, 0, s.headCY + 6, s.headRX + 26, M_PI * 0.82, M_PI * 2.18);
                cairo_arc_negative(cc, 0, s.headCY + 4, s.headRX + 2, M_PI * 2.12, M_PI * 0.88);
                cairo_close_path(cc);
            },
            hc, ink);
    } else if (h == "crown") {
        Toon(
            cr,
            [&](cairo_t* cc) {
                // The outline goes up the left side, across three points and down the right. The
                // middle point is highest, 58 px above the head against 44 px for the others.
                cairo_move_to(cc, -54, top + 14);
                cairo_line_to(cc, -60, top - 44);
                cairo_line_to(cc, -28, top - 16);
                cairo_line_to(cc, 0, top - 58);
                cairo_line_to(cc, 28, top - 16);
                cairo_line_to(cc, 60, top - 44);
                cairo_line_to(cc, 54, top + 14);
                cairo_close_path(cc);
            },
            Color::Hex("#ffcf33"), ink);
        Toon(
            cr, [&](cairo_t* cc) { Ellipse(cc, 0, top - 6, 9, 9); }, l.role, Style(3));
    } else if (h == "bow" || h == "flower") {
        // Bow and flower share this spot at the upper right of the head, close to where a ponytail
        // is tied.
        double x = s.headRX * 0.55, y = top + 14;
        if (h == "bow") {
            Toon(
                cr,
                [&](cairo_t* cc) {
                    cairo_move_to(cc, x, y);
                    // Each loop starts and ends at the knot. With control points 50 px out, a loop
                    // reaches about 37.5 px sideways, three quarters of that. The round knot then
                    // hides the point where they meet.
                    cairo_curve_to(cc, x - 50, y - 40, x - 50, y + 30, x, y);
                    cairo_curve_to(cc, x + 50, y - 40, x + 50, y + 30, x, y);
                    cairo_close_path(cc);
                },
                l.role, ink);
            Toon(
                cr, [&](cairo_t* cc) { Ellipse(cc, x, y, 12, 12); }, l.role.Darker(0.15), Style(4));
        } else {
            Toon(
                cr,
                [&](cairo_t* cc) {
                    for (int k = 0; k < 5; ++k) {
                        // Five petals at steps of 72 degrees, each 20 px from the middle with a
                        // radius of 16, so that neighbours overlap. The yellow centre covers the
                        // space they leave.
                        double a = k * 2 * M_PI / 5;
                        Ellipse(cc, x + 20 * std::cos(a), y + 20 * std::sin(a), 16, 16);
                    }
                },
                l.role2.Mix(Color::Hex("#ffffff"), 0.2), ink);
            Toon(
                cr, [&](cairo_t* cc) { Ellipse(cc, x, y, 12, 12); }, Color::Hex("#ffd23f"),
                Style(4));
        }
    } else if (h == "beret" || h == "flatcap") {
        Toon(
            cr,
            [&](cairo_t* cc) {
                if (h == "beret")
                    Ellipse(cc, -14, top + 8, s.headRX * 0.95, 34);
                else {
                    cairo_new_sub_path(cc);
                    cairo_move_to(cc, -s.headRX - 2, s.headCY - 26);
                    cairo_curve_to(cc, -s.headRX, top - 30, s.headRX, top - 30, s.headRX + 30,
                                   s.headCY - 30);
                    cairo_curve_to(cc, s.headRX, s.headCY - 20, -s.headRX, s.headCY - 14,
                                   -s.headRX - 2, s.headCY - 26);
                    cairo_close_path(cc);
                }
            },
            h == "beret" ? l.role : Color::Hex("#8b6f55"), ink);
        // The stalk starts exactly at the top of the beret: the ellipse is centred at top + 8 with
        // a half height of 34, which gives top - 26.
        if (h == "beret") Line(cr, -14, top - 26, -10, top - 42, 6, l.role.Darker(0.3));
    } else if (h == "headphones") {
        cairo_save(cr);
        cairo_new_path(cr);
        // The band is an open arc, stroked and not closed, with a radius 10 px larger than the
        // head's half width. The new path keeps it from being connected to an earlier point. The
        // ear pads come afterwards and cover its two ends.
        cairo_arc(cr, 0, s.headCY, s.headRX + 10, M_PI * 1.05, M_PI * 1.95);
        OutlinedStroke(cr, Color::Hex("#3a3a48"), 20, 5);
        cairo_restore(cr);
        for (int side : {-1, 1})
            Toon(
                cr,
                [&](cairo_t* cc) {
                    RoundedRect(cc, side * (s.headRX + 4) - 20, s.headCY - 30, 40, 64, 16);
                },
                l.role, ink);
    }
}

}  // namespace contentgen::art::paint
