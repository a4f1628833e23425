#include "tools/contentgen/art/ThemeCards.h"

#include <cmath>

#include "tools/contentgen/art/Characters.h"
#include "tools/contentgen/art/Sheet.h"
#include "tools/contentgen/core/Random.h"

namespace contentgen::art {

namespace {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(const Color& c) {
    auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The title's ink: the card's lower colour, darkened until it stands out from the ribbon at
// 4.5 : 1 or more. The title is small on a phone, and a pale theme colour (Baby's pink is
// 1.8 : 1 on white) would all but vanish.
Color TitleInk(const Color& bottom, const Color& ribbonColour) {
    constexpr double kMinContrast = 4.5;
    const double ribbon = Luminance(ribbonColour);
    double k = 0.1;
    Color ink = bottom.Darker(k);
    while ((ribbon + 0.05) / (Luminance(ink) + 0.05) < kMinContrast && k < 1.0) {
        k += 0.05;
        ink = bottom.Darker(k);
    }
    return ink;
}

}  // namespace

std::shared_ptr<Canvas> ThemeCard(const BandTable& table, const ThemeDef& theme) {
    auto card = std::make_shared<Canvas>(kCardW, kCardH);
    cairo_t* cr = card->cr();
    Color top = Color::Hex(theme.cardTop), bottom = Color::Hex(theme.cardBottom),
          accent = Color::Hex(theme.accent);
    const double m = 6, radius = 34;
    cairo_save(cr);
    RoundedRect(cr, m, m, kCardW - 2 * m, kCardH - 2 * m, radius);
    cairo_clip(cr);
    LinearSource(cr, 0, 0, 0, kCardH, {{0, top}, {1, bottom}});
    cairo_paint(cr);
    // Soft confetti of circles in the accent colour, seeded by the theme.
    Rng rng(theme.name, 7);
    for (int k = 0; k < 18; ++k) {
        double x = rng.Range(0, kCardW), y = rng.Range(0, kCardH * 0.75), r = rng.Range(6, 22);
        Ellipse(cr, x, y, r, r);
        accent.Alpha(rng.Range(0.12, 0.3)).Use(cr);
        cairo_fill(cr);
    }
    // Sunburst behind the band.
    cairo_save(cr);
    cairo_translate(cr, kCardW / 2.0, kCardH * 0.95);
    for (int k = 0; k < 16; k += 2) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 520, M_PI + k * M_PI / 16, M_PI + (k + 1) * M_PI / 16);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
    // The floor the band stands on.
    Ellipse(cr, kCardW / 2.0, kCardH + 40, kCardW * 0.62, 110);
    Color(bottom.Darker(0.25)).Alpha(0.55).Use(cr);
    cairo_fill(cr);
    // Three of the theme's characters: the melody in the middle, drums and voice beside.
    auto beats = table.BeatsOf(theme.name);
    struct Spot {
        int index;
        double x, y, ppu;
    };
    const Spot spots[] = {{0, 105, 292, 42}, {8, 375, 292, 42}, {6, 240, 300, 48}};
    for (const auto& s : spots) {
        Character ch = MakeCharacter(theme, *beats[static_cast<size_t>(s.index)]);
        // A soft shadow under the feet.
        Ellipse(cr, s.x, s.y - 4, 46, 10);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
        cairo_fill(cr);
        ch.rig.Draw(cr, ch.parts, "Play", theme.BeatSeconds() * 0.5, s.x, s.y, s.ppu);
    }
    cairo_restore(cr);
    // Title ribbon across the top.
    double ty = 52;
    const double ribbonAlpha = 0.95;
    Toon(
        cr, [&](cairo_t* c) { RoundedRect(c, 60, ty - 30, kCardW - 120, 60, 30); },
        Color::Hex("#ffffff").Alpha(ribbonAlpha), Ink{5, 0, 0, 0, 0, false, OutlineOf(bottom)});
    // What the ribbon shows: its white over the card's gradient at the title's height.
    const Color ribbon = top.Mix(bottom, ty / kCardH).Mix(Color::Hex("#ffffff"), ribbonAlpha);
    Text(cr, theme.display, kCardW / 2.0, ty + 1, theme.display.size() > 9 ? 36 : 42,
         TitleInk(bottom, ribbon), 0, {});
    CardFrame(cr, theme, m, m, kCardW - 2 * m, kCardH - 2 * m, radius, 6);
    return card;
}

void CardFrame(cairo_t* cr, const ThemeDef& theme, double x, double y, double w, double h,
               double radius, double width) {
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, radius);
    cairo_set_line_width(cr, width);
    Color::Hex("#ffffff").Use(cr);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // With ThemeCard's width of 6 the rim reaches 3 px outside the rectangle. This 3 px line is
    // centred there and ends 4.5 px out, within the card's 6 px margin.
    RoundedRect(cr, x - 3, y - 3, w + 6, h + 6, radius + 3);
    cairo_set_line_width(cr, 3);
    OutlineOf(Color::Hex(theme.cardBottom)).Use(cr);
    cairo_stroke(cr);
}

std::map<std::string, std::vector<uint8_t>> ThemeCardFiles(
    const std::vector<std::pair<std::string, std::shared_ptr<Canvas>>>& cards) {
    SheetBuilder sheet;
    for (const auto& [name, canvas] : cards) sheet.AddWhole(name, canvas);
    return sheet.Build(2048, 100).Files("UI/Themes");
}

}  // namespace contentgen::art
