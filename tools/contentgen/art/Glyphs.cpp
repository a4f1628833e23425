/*
 * Draws small icons as cairo vector shapes, one set chosen by role and one by name. Both entry
 * points take a centre and a size s, and nearly all lengths are fractions of s, so an icon scales
 * as a whole. Each sets its colour once and wraps its work in save and restore. The helpers at the
 * top draw with whatever colour is current, while shapes such as Ellipse and RoundedRect only add
 * to the path until a fill or stroke follows.
 */
#include "tools/contentgen/art/Glyphs.h"

#include <cmath>
#include <stdexcept>

namespace contentgen::art {

namespace {

// Each stem overlaps the right edge of its head, and the slanted beam runs from the left stem's
// outer edge at -0.18 s to the right stem's at 0.39 s, so the pieces join without gaps.
void Note(cairo_t* cr, double x, double y, double s) {
    // A beamed pair of eighth notes.
    Ellipse(cr, x - 0.28 * s, y + 0.26 * s, 0.14 * s, 0.11 * s);
    Ellipse(cr, x + 0.22 * s, y + 0.18 * s, 0.14 * s, 0.11 * s);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 0.18 * s, y - 0.32 * s, 0.07 * s, 0.6 * s);
    cairo_rectangle(cr, x + 0.32 * s, y - 0.4 * s, 0.07 * s, 0.6 * s);
    cairo_fill(cr);
    cairo_move_to(cr, x - 0.18 * s, y - 0.32 * s);
    cairo_line_to(cr, x + 0.39 * s, y - 0.4 * s);
    cairo_line_to(cr, x + 0.39 * s, y - 0.26 * s);
    cairo_line_to(cr, x - 0.18 * s, y - 0.18 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The shape reaches from -0.4 s to only 0.05 s, which leaves the right side free for the waves or
// the cross that callers add.
void Speaker(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - 0.4 * s, y - 0.14 * s);
    cairo_line_to(cr, x - 0.2 * s, y - 0.14 * s);
    cairo_line_to(cr, x + 0.05 * s, y - 0.36 * s);
    cairo_line_to(cr, x + 0.05 * s, y + 0.36 * s);
    cairo_line_to(cr, x - 0.2 * s, y + 0.14 * s);
    cairo_line_to(cr, x - 0.4 * s, y + 0.14 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Strokes an arc at once. The new path keeps cairo from joining the arc to an earlier point with a
// line, but it also discards whatever is pending, so callers must fill or stroke their own shapes
// first. Angles are in radians and grow clockwise on screen because y points down. The line width
// w stays set afterwards.
void Arc(cairo_t* cr, double x, double y, double r, double a0, double a1, double w) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, a0, a1);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

}  // namespace

void RoleGlyph(cairo_t* cr, Role role, double cx, double cy, double s, const Color& color) {
    cairo_save(cr);
    color.Use(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // There is no default case, so a value outside the listed roles would draw nothing and still
    // reach the restore.
    switch (role) {
        case Role::Beat:
            // A drum with two sticks.
            RoundedRect(cr, cx - 0.36 * s, cy - 0.1 * s, 0.72 * s, 0.42 * s, 0.08 * s);
            cairo_fill(cr);
            Ellipse(cr, cx, cy - 0.1 * s, 0.36 * s, 0.12 * s);
            cairo_fill(cr);
            cairo_set_line_width(cr, 0.08 * s);
            cairo_move_to(cr, cx - 0.3 * s, cy - 0.46 * s);
            cairo_line_to(cr, cx - 0.05 * s, cy - 0.16 * s);
            cairo_move_to(cr, cx + 0.3 * s, cy - 0.46 * s);
            cairo_line_to(cr, cx + 0.05 * s, cy - 0.16 * s);
            cairo_stroke(cr);
            break;
        case Role::Bass:
            // A speaker with sound waves (the low end).
            Speaker(cr, cx - 0.05 * s, cy, s);
            // Both waves span 0.7 rad, about 40 degrees, to either side of the rightward
            // direction.
            Arc(cr, cx, cy, 0.22 * s, -0.7, 0.7, 0.08 * s);
            Arc(cr, cx, cy, 0.38 * s, -0.7, 0.7, 0.08 * s);
            break;
        case Role::Harmony:
            // Keys.
            RoundedRect(cr, cx - 0.4 * s, cy - 0.3 * s, 0.8 * s, 0.6 * s, 0.08 * s);
            cairo_fill(cr);
            // The light keys are white whatever colour was passed, so the glyph's colour has to be
            // set again before the dark keys.
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            for (int k = 0; k < 3; ++k)
                cairo_rectangle(cr, cx - 0.3 * s + k * 0.24 * s, cy - 0.22 * s, 0.14 * s, 0.44 * s);
            cairo_fill(cr);
            color.Use(cr);
            // The dark keys must follow the white ones because they overlap them: the first runs
            // from -0.2 s to -0.1 s, while the white key beneath it ends at -0.16 s.
            for (int k = 0; k < 2; ++k)
                cairo_rectangle(cr, cx - 0.2 * s + k * 0.24 * s, cy - 0.22 * s, 0.1 * s, 0.26 * s);
            cairo_fill(cr);
            break;
        case Role::Melody:
            Note(cr, cx, cy, s);
            break;
        case Role::Voice:
            // A microphone.
            RoundedRect(cr, cx - 0.14 * s, cy - 0.42 * s, 0.28 * s, 0.46 * s, 0.14 * s);
            cairo_fill(cr);
            cairo_set_line_width(cr, 0.07 * s);
            cairo_new_path(cr);
            // Going backwards from pi to 0 passes through the bottom of the circle, which gives a
            // cradle under the capsule. Its lowest point is -0.08 s + 0.24 s = 0.16 s, exactly
            // where the stand begins.
            cairo_arc_negative(cr, cx, cy - 0.08 * s, 0.24 * s, M_PI, 0);
            cairo_stroke(cr);
            cairo_move_to(cr, cx, cy + 0.16 * s);
            cairo_line_to(cr, cx, cy + 0.36 * s);
            cairo_move_to(cr, cx - 0.16 * s, cy + 0.38 * s);
            cairo_line_to(cr, cx + 0.16 * s, cy + 0.38 * s);
            cairo_stroke(cr);
            break;
        case Role::Effects:
            StarPath(cr, cx - 0.06 * s, cy + 0.04 * s, 0.36 * s, 0.12 * s, 4);
            cairo_fill(cr);
            StarPath(cr, cx + 0.28 * s, cy - 0.28 * s, 0.14 * s, 0.05 * s, 4);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

// Every name here has a branch in Glyph, and a name added only to this list would make Glyph
// throw. The list is built on the first call and lives until the program ends, so callers may keep
// the reference.
const std::vector<std::string>& GlyphNames() {
    static const std::vector<std::string> names = {
        "home",     "restart",    "settings",   "music",       "sound",      "play",  "pause",
        "autoplay", "mute",       "solo",       "remove",      "background", "rate",  "close",
        "arrow_up", "arrow_down", "arrow_left", "arrow_right", "star",       "check", "lock"};
    return names;
}

// Picks the drawing by comparing names and throws std::invalid_argument for one it doesn't know.
// The path should be empty on entry: cairo_save doesn't set the path aside, so leftovers from the
// caller would be filled along with the first shape of many glyphs.
void Glyph(cairo_t* cr, const std::string& n, double cx, double cy, double s, const Color& color) {
    cairo_save(cr);
    color.Use(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Base stroke width, which the branches vary by a factor to make lines lighter or heavier.
    double w = 0.12 * s;
    // The whole house is one outline; the notch between -0.08 s and 0.08 s at the bottom forms the
    // door.
    if (n == "home") {
        cairo_move_to(cr, cx, cy - 0.42 * s);
        cairo_line_to(cr, cx + 0.42 * s, cy - 0.02 * s);
        cairo_line_to(cr, cx + 0.3 * s, cy - 0.02 * s);
        cairo_line_to(cr, cx + 0.3 * s, cy + 0.38 * s);
        cairo_line_to(cr, cx + 0.08 * s, cy + 0.38 * s);
        cairo_line_to(cr, cx + 0.08 * s, cy + 0.14 * s);
        cairo_line_to(cr, cx - 0.08 * s, cy + 0.14 * s);
        cairo_line_to(cr, cx - 0.08 * s, cy + 0.38 * s);
        cairo_line_to(cr, cx - 0.3 * s, cy + 0.38 * s);
        cairo_line_to(cr, cx - 0.3 * s, cy - 0.02 * s);
        cairo_line_to(cr, cx - 0.42 * s, cy - 0.02 * s);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (n == "restart" || n == "autoplay") {
        // The ring runs from -63 to 261 degrees, leaving a gap of 36 degrees near the top.
        Arc(cr, cx, cy, 0.3 * s, -M_PI * 0.35, M_PI * 1.45, w);
        double a = -M_PI * 0.35;
        // The arrowhead sits where the arc starts, about 0.14 s right of and 0.27 s above the
        // centre. It reuses the arc's radius and start angle, so these must change together.
        double ex = cx + 0.3 * s * std::cos(a), ey = cy + 0.3 * s * std::sin(a);
        cairo_move_to(cr, ex + 0.16 * s, ey - 0.02 * s);
        cairo_line_to(cr, ex - 0.06 * s, ey - 0.18 * s);
        cairo_line_to(cr, ex - 0.02 * s, ey + 0.12 * s);
        cairo_close_path(cr);
        cairo_fill(cr);
        if (n == "autoplay") {
            cairo_move_to(cr, cx - 0.08 * s, cy - 0.13 * s);
            cairo_line_to(cr, cx + 0.14 * s, cy);
            cairo_line_to(cr, cx - 0.08 * s, cy + 0.13 * s);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else if (n == "settings") {
        cairo_new_path(cr);
        // Sixteen steps of 22.5 degrees alternate between the outer and inner radius, giving eight
        // teeth. Two points per step, 0.1 rad to each side, make the tips and valleys flat. The
        // first line_to acts as a move because the path is empty.
        for (int k = 0; k < 16; ++k) {
            double a = k * M_PI / 8, r = (k % 2 == 0) ? 0.42 * s : 0.32 * s;
            cairo_line_to(cr, cx + r * std::cos(a - 0.1), cy + r * std::sin(a - 0.1));
            cairo_line_to(cr, cx + r * std::cos(a + 0.1), cy + r * std::sin(a + 0.1));
        }
        cairo_close_path(cr);
        // The new sub-path prevents a line from the rim to the hub. The circle runs against the
        // direction of the rim, so the winding rule leaves a hole there instead of filling it.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, 0.14 * s, 2 * M_PI, 0);
        cairo_fill(cr);
    } else if (n == "music") {
        Note(cr, cx, cy, s * 1.1);
    } else if (n == "sound" || n == "mute") {
        Speaker(cr, cx - 0.04 * s, cy, s);
        // Both names share the speaker; only what stands to its right differs, waves for sound and
        // a cross for mute.
        if (n == "sound") {
            Arc(cr, cx + 0.02 * s, cy, 0.2 * s, -0.8, 0.8, w * 0.8);
            Arc(cr, cx + 0.02 * s, cy, 0.36 * s, -0.8, 0.8, w * 0.8);
        } else {
            cairo_set_line_width(cr, w * 0.9);
            cairo_move_to(cr, cx + 0.14 * s, cy - 0.16 * s);
            cairo_line_to(cr, cx + 0.42 * s, cy + 0.16 * s);
            cairo_move_to(cr, cx + 0.42 * s, cy - 0.16 * s);
            cairo_line_to(cr, cx + 0.14 * s, cy + 0.16 * s);
            cairo_stroke(cr);
        }
    } else if (n == "play") {
        cairo_move_to(cr, cx - 0.24 * s, cy - 0.36 * s);
        cairo_line_to(cr, cx + 0.38 * s, cy);
        cairo_line_to(cr, cx - 0.24 * s, cy + 0.36 * s);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (n == "pause") {
        RoundedRect(cr, cx - 0.3 * s, cy - 0.36 * s, 0.2 * s, 0.72 * s, 0.05 * s);
        RoundedRect(cr, cx + 0.1 * s, cy - 0.36 * s, 0.2 * s, 0.72 * s, 0.05 * s);
        cairo_fill(cr);
    } else if (n == "solo") {
        // Headphones.
        Arc(cr, cx, cy + 0.04 * s, 0.32 * s, M_PI, 2 * M_PI, w);
        // The headband is the upper half circle, ending at 0.32 s on either side. The ear pads are
        // 0.2 s wide and centred on those ends, so they cover them.
        RoundedRect(cr, cx - 0.42 * s, cy, 0.2 * s, 0.34 * s, 0.08 * s);
        RoundedRect(cr, cx + 0.22 * s, cy, 0.2 * s, 0.34 * s, 0.08 * s);
        cairo_fill(cr);
    } else if (n == "remove") {
        // A bin.
        RoundedRect(cr, cx - 0.26 * s, cy - 0.18 * s, 0.52 * s, 0.58 * s, 0.06 * s);
        cairo_fill(cr);
        // The lid ends at -0.22 s and the bin starts at -0.18 s; that thin gap is what separates
        // them in a single colour.
        RoundedRect(cr, cx - 0.36 * s, cy - 0.32 * s, 0.72 * s, 0.1 * s, 0.04 * s);
        RoundedRect(cr, cx - 0.1 * s, cy - 0.42 * s, 0.2 * s, 0.12 * s, 0.04 * s);
        cairo_fill(cr);
    } else if (n == "background") {
        RoundedRect(cr, cx - 0.4 * s, cy - 0.32 * s, 0.8 * s, 0.64 * s, 0.08 * s);
        cairo_set_line_width(cr, w * 0.8);
        // The frame is only stroked, since a filled one would swallow the hills and sun drawn
        // inside it in the same colour.
        cairo_stroke(cr);
        cairo_move_to(cr, cx - 0.32 * s, cy + 0.24 * s);
        cairo_line_to(cr, cx - 0.08 * s, cy - 0.06 * s);
        cairo_line_to(cr, cx + 0.08 * s, cy + 0.1 * s);
        cairo_line_to(cr, cx + 0.18 * s, cy);
        cairo_line_to(cr, cx + 0.32 * s, cy + 0.24 * s);
        cairo_close_path(cr);
        cairo_fill(cr);
        Ellipse(cr, cx + 0.16 * s, cy - 0.14 * s, 0.07 * s, 0.07 * s);
        cairo_fill(cr);
    } else if (n == "rate" || n == "star") {
        StarPath(cr, cx, cy + 0.03 * s, 0.44 * s, 0.2 * s, 5);
        cairo_fill(cr);
    } else if (n == "close") {
        cairo_set_line_width(cr, w * 1.2);
        cairo_move_to(cr, cx - 0.28 * s, cy - 0.28 * s);
        cairo_line_to(cr, cx + 0.28 * s, cy + 0.28 * s);
        cairo_move_to(cr, cx + 0.28 * s, cy - 0.28 * s);
        cairo_line_to(cr, cx - 0.28 * s, cy + 0.28 * s);
        cairo_stroke(cr);
    } else if (n.rfind("arrow_", 0) == 0) {
        // Just three directions are compared; other names with the prefix, arrow_left among them,
        // take the left turn.
        double rot = n == "arrow_up"      ? 0
                     : n == "arrow_right" ? M_PI / 2
                     : n == "arrow_down"  ? M_PI
                                          : -M_PI / 2;
        // Moving the origin to the centre first makes the arrow turn in place, and the points
        // below are relative to it. A positive angle turns clockwise: at pi / 2 the tip (0, -0.42
        // s) lands at (0.42 s, 0), pointing right. The final restore undoes both steps.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, rot);
        cairo_move_to(cr, 0, -0.42 * s);
        cairo_line_to(cr, 0.38 * s, 0);
        cairo_line_to(cr, 0.14 * s, 0);
        cairo_line_to(cr, 0.14 * s, 0.4 * s);
        cairo_line_to(cr, -0.14 * s, 0.4 * s);
        cairo_line_to(cr, -0.14 * s, 0);
        cairo_line_to(cr, -0.38 * s, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (n == "check") {
        cairo_set_line_width(cr, w * 1.3);
        cairo_move_to(cr, cx - 0.32 * s, cy);
        cairo_line_to(cr, cx - 0.08 * s, cy + 0.24 * s);
        cairo_line_to(cr, cx + 0.34 * s, cy - 0.24 * s);
        cairo_stroke(cr);
    } else if (n == "lock") {
        Arc(cr, cx, cy - 0.08 * s, 0.2 * s, M_PI, 2 * M_PI, w);
        // Short legs carry the shackle from the arc's ends down to cy. The body starts at -0.02 s
        // and is filled afterwards, so it hides their ends.
        cairo_move_to(cr, cx - 0.2 * s, cy - 0.08 * s);
        cairo_line_to(cr, cx - 0.2 * s, cy);
        cairo_move_to(cr, cx + 0.2 * s, cy - 0.08 * s);
        cairo_line_to(cr, cx + 0.2 * s, cy);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
        RoundedRect(cr, cx - 0.32 * s, cy - 0.02 * s, 0.64 * s, 0.46 * s, 0.1 * s);
        cairo_fill(cr);
    } else {
        // The throw skips the restore at the end, so it is done here to give the caller back a
        // balanced cairo state.
        cairo_restore(cr);
        throw std::invalid_argument("no glyph '" + n + "'");
    }
    cairo_restore(cr);
}

}  // namespace contentgen::art
