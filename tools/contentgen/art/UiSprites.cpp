/*
 * Draws the shared UI sprites with cairo, each on a canvas of its own, and packs them into one
 * sheet. UiSpriteFiles does the drawing and UiSpriteNames lists the same names without drawing, so
 * a sprite added by hand to one has to be added to the other. Both loop over ButtonColours and the
 * glyph names, so a new colour or glyph reaches them together. The material is a small JSON text
 * built apart from the sheet.
 */
#include "tools/contentgen/art/UiSprites.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "tools/contentgen/art/AdSprites.h"
#include "tools/contentgen/art/Canvas.h"
#include "tools/contentgen/art/Glyphs.h"
#include "tools/contentgen/art/Sheet.h"

namespace contentgen::art {

namespace {

// Each key ends up in two sprite names, such as button_round_green and button_pill_green, so
// renaming a colour here renames both sprites.
const std::vector<std::pair<std::string, std::string>>& ButtonColours() {
    static const std::vector<std::pair<std::string, std::string>> c = {
        {"green", "#3ccf6e"},  {"blue", "#3a8dff"}, {"orange", "#ff9a2e"}, {"pink", "#ff5fa8"},
        {"purple", "#8a5cf6"}, {"red", "#ff4d5e"},  {"yellow", "#ffcc2e"}, {"grey", "#9aa3b5"}};
    return c;
}

// A glossy button face: darker lip below, lit face, shine, outline.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, double r, const Color& c) {
    // The shape is 10 px shorter than h to leave room for the lip. With y = 4 and h = 152 the face
    // spans 4 to 146 and the copy moved down by 10 spans 14 to 156, so a 10 px strip of the darker
    // colour shows below the face.
    auto shape = [&](double dy, double inset) {
        // dy and inset are parameters of the outer lambda and end with its call, so the returned
        // function has to hold copies of them.
        return [=](cairo_t* cc) {
            RoundedRect(cc, x + inset, y + inset + dy, w - 2 * inset, h - 2 * inset - 10,
                        r - inset);
        };
    };
    Toon(cr, shape(10, 0), c.Darker(0.3), Ink{0, 0, 0, 0, 0, true, {}});
    Toon(cr, shape(0, 0), c, Ink{0, 0.12, 0, -8, 0.0, true, {}});
    cairo_save(cr);
    // The corner radius is half the height of the shine (0.18 against 0.36), which makes its ends
    // half circles.
    RoundedRect(cr, x + r * 0.4, y + 8, w - r * 0.8, (h - 10) * 0.36, (h - 10) * 0.18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // This path has the full height h, so one line runs round face and lip together. The 5 px
    // stroke on a 2 px inset reaches 0.5 px beyond the given rectangle, which the callers' 4 px
    // margin absorbs.
    RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, r - 2);
    OutlineOf(c).Use(cr);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

}  // namespace

std::map<std::string, std::vector<uint8_t>> UiSpriteFiles() {
    SheetBuilder sheet;
    for (const auto& [name, hex] : ButtonColours()) {
        Color c = Color::Hex(hex);
        auto round = std::make_shared<Canvas>(160, 160);
        ButtonFace(round->cr(), 4, 4, 152, 152, 76, c);
        sheet.AddWhole("button_round_" + name, round, 0.5, 0.5, {72, 72, 72, 72});
        auto pill = std::make_shared<Canvas>(320, 136);
        ButtonFace(pill->cr(), 4, 4, 312, 128, 60, c);
        sheet.AddWhole("button_pill_" + name, pill, 0.5, 0.5, {66, 40, 66, 40});
    }
    {
        auto panel = std::make_shared<Canvas>(256, 256);
        cairo_t* cr = panel->cr();
        // The shadow is 4 px narrower than the panel on each side and ends at y = 248 against the
        // panel's 242, so only a strip along the bottom stays visible once the panel is drawn over
        // it.
        RoundedRect(cr, 10, 16, 236, 232, 46);
        cairo_set_source_rgba(cr, 0.1, 0.05, 0.2, 0.25);
        cairo_fill(cr);
        Toon(
            cr, [](cairo_t* c) { RoundedRect(c, 6, 6, 244, 236, 44); }, Color::Hex("#fff8ee"),
            Ink{7, 0.0, 0, 0, 0, false, Color::Hex("#3b2a55")});
        cairo_new_path(cr);
        RoundedRect(cr, 20, 20, 216, 208, 32);
        cairo_set_source_rgba(cr, 0.85, 0.78, 0.95, 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The 64 px borders hold the whole corner of each layer: the panel's curve ends at 6 + 44
        // = 50 px and the inner line's at 20 + 32 = 52 px. A larger radius needs larger borders,
        // or the curve gets stretched.
        sheet.AddWhole("panel", panel, 0.5, 0.5, {64, 64, 64, 64});
        auto header = std::make_shared<Canvas>(256, 112);
        ButtonFace(header->cr(), 4, 4, 248, 104, 40, Color::Hex("#8a5cf6"));
        sheet.AddWhole("panel_header", header, 0.5, 0.5, {56, 36, 56, 36});
        auto dark = std::make_shared<Canvas>(192, 192);
        Toon(
            dark->cr(), [](cairo_t* c) { RoundedRect(c, 4, 4, 184, 184, 36); },
            Color::Hex("#2a2346").Alpha(0.85), Ink{5, 0, 0, 0, 0, false, Color::Hex("#6a5aa8")});
        sheet.AddWhole("panel_dark", dark, 0.5, 0.5, {48, 48, 48, 48});
    }
    for (bool on : {true, false}) {
        auto t = std::make_shared<Canvas>(200, 104);
        cairo_t* cr = t->cr();
        Color track = on ? Color::Hex("#3ccf6e") : Color::Hex("#b9bfcc");
        Toon(
            cr, [](cairo_t* c) { RoundedRect(c, 4, 8, 192, 88, 44); }, track,
            Ink{5, 0.15, 0, -8, 0, true, {}});
        // The two knob centres mirror each other about the middle of the 200 px canvas (200 - 148
        // = 52), and both states share one canvas size, so swapping the sprites does not shift the
        // track.
        double kx = on ? 148 : 52;
        Toon(
            cr, [&](cairo_t* c) { Ellipse(c, kx, 52, 38, 38); }, Color::Hex("#ffffff"),
            Ink{5, 0.1, 4, 6, 0.3, true, {}});
        if (on) Glyph(cr, "check", kx, 52, 44, track);
        sheet.AddWhole(on ? "toggle_on" : "toggle_off", t);
    }
    {
        auto ad = std::make_shared<Canvas>(104, 64);
        Toon(
            ad->cr(), [](cairo_t* c) { RoundedRect(c, 4, 4, 96, 56, 18); }, Color::Hex("#ffcc2e"),
            Ink{5, 0.1, 0, -6, 0, true, {}});
        Text(ad->cr(), "AD", 52, 33, 34, Color::Hex("#5a3a00"), 0, {}, "Cherry Bomb");
        sheet.AddWhole("badge_ad", ad);
        auto lock = std::make_shared<Canvas>(104, 104);
        Toon(
            lock->cr(), [](cairo_t* c) { Ellipse(c, 52, 52, 46, 46); }, Color::Hex("#5a4a7a"),
            Ink{5, 0.12, 0, -6, 0.2, true, {}});
        Glyph(lock->cr(), "lock", 52, 54, 60, Color::Hex("#ffd23f"));
        sheet.AddWhole("badge_lock", lock);
        auto nw = std::make_shared<Canvas>(128, 128);
        Toon(
            nw->cr(),
            [](cairo_t* c) {
                // Drops the current point, so the first cairo_line_to starts the outline instead
                // of drawing a line from an earlier path.
                cairo_new_sub_path(c);
                for (int k = 0; k < 24; ++k) {
                    // 24 points 15 degrees apart, alternating between radius 60 and 48, give a
                    // star of 12 tips. The tips stay 4 px inside the 128 px canvas.
                    double a = k * M_PI / 12, r = k % 2 == 0 ? 60 : 48;
                    cairo_line_to(c, 64 + r * std::cos(a), 64 + r * std::sin(a));
                }
                cairo_close_path(c);
            },
            Color::Hex("#ff4d5e"), Ink{5, 0.12, 0, -6, 0.2, true, {}});
        Text(nw->cr(), "NEW", 64, 66, 34, Color::Hex("#ffffff"), 0, {}, "Cherry Bomb");
        sheet.AddWhole("badge_new", nw);
        auto sel = std::make_shared<Canvas>(96, 96);
        Toon(
            sel->cr(), [](cairo_t* c) { Ellipse(c, 48, 48, 42, 42); }, Color::Hex("#3ccf6e"),
            Ink{5, 0.12, 0, -6, 0.2, true, {}});
        Glyph(sel->cr(), "check", 48, 50, 56, Color::Hex("#ffffff"));
        sheet.AddWhole("badge_selected", sel);
    }
    for (const auto& g : GlyphNames()) {
        auto icon = std::make_shared<Canvas>(112, 112);
        cairo_t* cr = icon->cr();
        // A dark, offset copy under the white glyph keeps it readable on any button.
        cairo_save(cr);
        cairo_translate(cr, 0, 5);
        Glyph(cr, g, 56, 56, 80, Color::Hex("#2b1a3e").Alpha(0.35));
        cairo_restore(cr);
        Glyph(cr, g, 56, 56, 80, Color::Hex("#ffffff"));
        sheet.AddWhole("icon_" + g, icon);
    }
    {
        auto ring = std::make_shared<Canvas>(320, 128);
        cairo_t* cr = ring->cr();
        Ellipse(cr, 160, 64, 150, 54);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        // Keeps the ellipse as the current path, so the stroke below outlines the same shape.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        Ellipse(cr, 160, 64, 126, 42);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        sheet.AddWhole("slot_ring", ring);
        auto glow = std::make_shared<Canvas>(256, 256);
        // The last stop has alpha 0 at radius 126, just short of the canvas edge at 128, so
        // painting the whole canvas leaves no visible border.
        RadialSource(glow->cr(), 128, 128, 0, 126,
                     {{0, {1, 1, 0.9, 0.9}}, {0.4, {1, 0.95, 0.7, 0.45}}, {1, {1, 0.9, 0.6, 0}}});
        cairo_paint(glow->cr());
        sheet.AddWhole("highlight_glow", glow);
    }
    AddAdSprites(sheet);
    return sheet.Build(1024, 100).Files("UI/Sprites/Common");
}

// The fixed names in the middle are typed out by hand and have to match the AddWhole calls in
// UiSpriteFiles letter for letter.
std::vector<std::string> UiSpriteNames() {
    std::vector<std::string> names;
    for (const auto& [n, hex] : ButtonColours()) {
        names.push_back("button_round_" + n);
        names.push_back("button_pill_" + n);
    }
    for (const char* n :
         {"panel", "panel_header", "panel_dark", "toggle_on", "toggle_off", "badge_ad",
          "badge_lock", "badge_new", "badge_selected", "slot_ring", "highlight_glow"})
        names.push_back(n);
    for (const auto& g : GlyphNames()) names.push_back("icon_" + g);
    for (const auto& n : AdSpriteNames()) names.push_back(n);
    return names;
}

std::map<std::string, std::vector<uint8_t>> MaterialFiles() {
    // The doubled braces matter: nlohmann reads a list of pairs that start with strings as an
    // object, while a single pair would become an array. The floats entry thus comes out as an
    // object holding _FillPhase.
    std::string mat =
        nlohmann::json{{"color", "#ffffff"}, {"floats", {{"_FillPhase", 0}}}}.dump() + "\n";
    return {{"Materials/Character.mat", std::vector<uint8_t>(mat.begin(), mat.end())}};
}

}  // namespace contentgen::art
