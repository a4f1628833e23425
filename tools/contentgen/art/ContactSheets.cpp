/*
 * Composes one large image per theme from top to bottom: a title bar, two rows of six character
 * tiles, a row of icons, then the placeholder panel with the card beside it. Each character is
 * built afresh through MakeCharacter and drawn by its rig, while icons, placeholder and card
 * arrive already painted. Later drawing covers earlier drawing, so the order of calls is the
 * layering.
 */
#include "tools/contentgen/art/ContactSheets.h"

#include <fmt/format.h>

#include "tools/contentgen/art/Characters.h"

namespace contentgen::art {

namespace {

// Draws a canvas with its top left corner at x, y. Moving before scaling keeps x and y in sheet
// pixels whatever the scale, and a null canvas leaves its place blank.
void Blit(cairo_t* cr, const std::shared_ptr<Canvas>& c, double x, double y, double scale = 1) {
    if (!c) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, c->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

std::vector<uint8_t> ContactSheet(const BandTable& table, const ThemeDef& theme,
                                  const std::vector<std::shared_ptr<Canvas>>& icons,
                                  const std::vector<std::shared_ptr<Canvas>>& placeholder,
                                  const std::shared_ptr<Canvas>& card) {
    // The sheet comes to 2400 by 1860 px: 150 for the title, 1040 for the tiles, 230 for the icons
    // and 440 for the bottom row.
    const int cellW = 400, cellH = 520, width = 6 * cellW, height = 150 + 2 * cellH + 230 + 440;
    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    Color top = Color::Hex(theme.cardTop), bottom = Color::Hex(theme.cardBottom);
    cairo_set_source_rgb(cr, 0.93, 0.94, 0.97);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, width, 130);
    bottom.Use(cr);
    cairo_fill(cr);
    Text(cr, theme.display, 300, 66, 64, Color::Hex("#ffffff"), 8, OutlineOf(bottom));
    // One step counts as four beats, hence 240 / timeLoop: a step of 2 s reads as 120.0 BPM.
    Text(cr,
         fmt::format("{0}  |  step {1} s ({2:.1f} BPM)  |  {3}", theme.key, theme.timeLoop,
                     240.0 / theme.timeLoop, theme.progression),
         1450, 66, 34, Color::Hex("#ffffff"), 0, {}, "Quicksand");
    // The theme needs at least twelve beats, because the loop indexes 0 to 11 without asking for
    // the size.
    auto beats = table.BeatsOf(theme.name);
    for (int i = 0; i < 12; ++i) {
        const BeatDef& b = *beats[static_cast<size_t>(i)];
        // Six tiles to a row: i = 7 lands at x = 400, y = 670.
        double x = (i % 6) * cellW, y = 150 + (i / 6) * cellH;
        cairo_rectangle(cr, x + 10, y, cellW - 20, cellH - 20);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        cairo_rectangle(cr, x + 10, y, cellW - 20, cellH - 120);
        LinearSource(cr, 0, y, 0, y + cellH - 120, {{0, top.Alpha(0.25)}, {1, bottom.Alpha(0.25)}});
        cairo_fill(cr);
        Character ch = MakeCharacter(theme, b);
        // Pose at the first moment the mouth is open, to show both faces of the rig.
        double t = theme.BeatSeconds() * 0.5;
        const auto& play = ch.rig.animations.at("Play");
        auto mouth = play.slots.find("mouth");
        // Without a mouth_open key the pose stays at half a beat. Otherwise the time goes 0.02 s
        // past the first such key, so the pose falls after the switch and not on its edge.
        if (mouth != play.slots.end()) {
            for (const auto& k : mouth->second) {
                if (k.name == "mouth_open") {
                    t = k.time + 0.02;
                    break;
                }
            }
        }
        // The shadow goes down before the character so that the feet cover it.
        Ellipse(cr, x + cellW / 2.0, y + cellH - 138, 90, 16);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
        cairo_fill(cr);
        ch.rig.Draw(cr, ch.parts, "Play", t, x + cellW / 2.0, y + cellH - 140, 90);
        Text(cr, fmt::format("{0}  {1}", b.id, b.name), x + cellW / 2.0, y + cellH - 92, 26,
             Color::Hex("#2b2040"), 0, {}, "Quicksand");
        Text(cr,
             fmt::format("{0} | cycle {1} | {2} clip{3}{4}", RoleName(b.role), b.cycle, b.clips,
                         b.clips > 1 ? "s" : "", b.rare ? " | rare" : ""),
             x + cellW / 2.0, y + cellH - 58, 22, Color::Hex("#6a5a88"), 0, {}, "Quicksand");
    }
    // With these offsets the icons start at y = 1210 and the panel at 1430, ending 10 px above the
    // sheet's lower edge.
    double iy = 150 + 2 * cellH + 20;
    for (size_t i = 0; i < icons.size(); ++i) Blit(cr, icons[i], 30 + i * 195, iy, 1.0);
    double py = iy + 220;
    cairo_rectangle(cr, 10, py, 1380, 420);
    cairo_set_source_rgb(cr, 0.45, 0.47, 0.55);
    cairo_fill(cr);
    for (size_t i = 0; i < placeholder.size() && i < 5; ++i)
        Blit(cr, placeholder[i], 20 + i * 272, py + 20, 1.0);
    Blit(cr, card, 1440, py + 10, 1.3);
    return sheet.Png();
}

}  // namespace contentgen::art
