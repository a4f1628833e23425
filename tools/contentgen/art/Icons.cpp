#include "tools/contentgen/art/Icons.h"

#include <cmath>

#include "tools/contentgen/art/Characters.h"
#include "tools/contentgen/art/Glyphs.h"
#include "tools/contentgen/art/Look.h"
#include "tools/contentgen/art/Sheet.h"

namespace contentgen::art {

std::shared_ptr<Canvas> BeatIcon(const ThemeDef& theme, const BeatDef& beat) {
    auto icon = std::make_shared<Canvas>(kIconSize, kIconSize);
    cairo_t* cr = icon->cr();
    Look look = ParseLook(beat);
    double c = kIconSize / 2.0, r = c - 5;
    // Disc in the role colour, lit from the top.
    Ellipse(cr, c, c, r, r);
    LinearSource(cr, 0, 0, 0, kIconSize, {{0, look.role.Lighter(0.35)}, {1, look.role}});
    cairo_fill(cr);
    // Rays behind the portrait.
    cairo_save(cr);
    Ellipse(cr, c, c, r, r);
    cairo_clip(cr);
    for (int k = 0; k < 12; k += 2) {
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, r, k * M_PI / 6, (k + 1) * M_PI / 6);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    // The portrait: the character from the chest up.
    Character ch = MakeCharacter(theme, beat);
    double scale = 0.58;  // badge pixels per character pixel
    double headCY = ch.parts.skeleton.headCY;
    ch.rig.Draw(cr, ch.parts, "Idle", 0.0, c, c + 22 - headCY * scale, 100 * scale);
    cairo_restore(cr);
    // White ring with the style's outline.
    cairo_new_path(cr);
    Ellipse(cr, c, c, r - 3, r - 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Ellipse(cr, c, c, r + 1, r + 1);
    OutlineOf(look.role).Use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The role's symbol on a small white disc at the lower right.
    double bx = kIconSize - 30, by = kIconSize - 30;
    Toon(
        cr, [&](cairo_t* cc) { Ellipse(cc, bx, by, 24, 24); }, Color::Hex("#ffffff"),
        Ink{4, 0, 0, 0, 0, false, OutlineOf(look.role)});
    RoleGlyph(cr, beat.role, bx, by, 32, look.role.Darker(0.15));
    return icon;
}

std::map<std::string, std::vector<uint8_t>> IconFiles(const BandTable& table, const ThemeDef& theme,
                                                      std::vector<std::shared_ptr<Canvas>>* drawn) {
    SheetBuilder sheet;
    for (const BeatDef* b : table.BeatsOf(theme.name)) {
        auto icon = BeatIcon(theme, *b);
        if (drawn) drawn->push_back(icon);
        sheet.AddWhole(b->id, std::move(icon));
    }
    return sheet.Build(1024, 100).Files("Icons/Beats/" + theme.name);
}

}  // namespace contentgen::art
