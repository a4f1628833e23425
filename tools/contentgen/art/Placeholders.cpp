/*
 * Builds the empty seat figure of a theme as a sprite sheet, a frame list and a prefab, returned
 * as bytes keyed by output path. PlaceholderFiles rewrites the look of the theme's first beat,
 * makes a character from it and paints one still pose of it into a cell per frame; the motion
 * comes from the cairo transform set up before the pose is painted. Whiten recolours that pose on
 * a canvas of its own. Frame names are formatted both there and in PlaceholderFrames, so the two
 * patterns have to stay equal.
 */
#include "tools/contentgen/art/Placeholders.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/contentgen/art/Characters.h"
#include "tools/contentgen/art/Sheet.h"

namespace contentgen::art {

namespace {

constexpr int kCellW = 280, kCellH = 380;
// Leaves 20 px of the 380 px cell under the feet. The sprite pivot is computed from the same two
// numbers, so it follows when either changes.
constexpr double kFeetY = 360;      // feet line inside a cell
constexpr double kDrawScale = 75;   // screen px per rig unit: a 300 px tall figure
constexpr int kPixelsPerUnit = 75;  // so the template's 0.4 scale gives 1.6 units
constexpr int kFps = 12;

struct StateDef {
    const char* state;
    const char* prefix;
    int frames;
    bool loop;
};
// The state names are compared as strings while the frames are drawn. A new state without a branch
// of its own there lands in the final else and shrinks like Remove.
const StateDef kStates[] = {{"Idle_1", "idle1", 8, true},
                            {"Idle_2", "idle2", 8, true},
                            {"Idle_3", "idle3", 8, true},
                            {"Remove", "remove", 8, false}};

// Light tones only: every pixel keeps its alpha and becomes a near-white grey by its
// brightness, so the figure reads as an empty seat and takes the game's tint well.
void Whiten(Canvas& c) {
    // Cairo may still hold pending drawing, so it is flushed before the pixels are read directly;
    // marking the surface dirty afterwards tells cairo to drop what it cached.
    cairo_surface_flush(c.surface());
    unsigned char* data = cairo_image_surface_get_data(c.surface());
    int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < c.Height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < c.Width(); ++x) {
            uint32_t p = row[x];
            double a = (p >> 24) / 255.0;
            // Skips clear pixels, which would otherwise divide by zero below.
            if (a <= 0) continue;
            // Colour channels are stored multiplied by alpha. Dividing it out gives the true
            // brightness, so a half transparent edge gets the same grey as the solid area beside
            // it.
            double r = ((p >> 16) & 255) / 255.0 / a, g = ((p >> 8) & 255) / 255.0 / a,
                   b = (p & 255) / 255.0 / a;
            double lum = 0.3 * r + 0.59 * g + 0.11 * b;
            // Maps brightness to 0.74..1. Opaque black gives 0.74, so red and green become 189 and
            // blue 192; from a brightness of about 0.87 upwards the result is full white.
            double v = 0.74 + 0.26 * std::sqrt(std::min(1.0, lum * 1.15));
            double vb = std::min(1.0, v * 1.02);  // a faint cool tint
            // Multiplies alpha back in. The cap at 1 keeps a channel from exceeding its alpha,
            // which premultiplied pixels must not do.
            auto ch = [&](double x01) {
                return static_cast<uint32_t>(std::lround(std::min(1.0, x01) * a * 255));
            };
            row[x] = (p & 0xff000000u) | (ch(v) << 16) | (ch(v) << 8) | ch(vb);
        }
    }
    cairo_surface_mark_dirty(c.surface());
}

// The offsets and sizes are fractions of `r`: at r = 100 the second lobe sits 80 px left and 20 px
// down with a radius of 70. Lobes are filled and outlined one by one, so a later lobe covers part
// of the outlines before it.
void Puff(cairo_t* cr, double cx, double cy, double r, double alpha) {
    static const double offsets[][3] = {{0, 0, 1},          {-0.8, 0.2, 0.7},   {0.8, 0.15, 0.75},
                                        {-0.4, -0.6, 0.65}, {0.45, -0.55, 0.7}, {0, 0.55, 0.6}};
    for (const auto& o : offsets) {
        Ellipse(cr, cx + o[0] * r, cy + o[1] * r, r * o[2], r * o[2]);
        cairo_set_source_rgba(cr, 1, 1, 1, alpha);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.78, 0.8, 0.86, alpha);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

}  // namespace

// An unknown state gives an empty list; "Idle_1" gives idle1_0 to idle1_7.
std::vector<std::string> PlaceholderFrames(const std::string& state) {
    std::vector<std::string> names;
    for (const auto& s : kStates) {
        if (state != s.state) continue;
        for (int f = 0; f < s.frames; ++f) names.push_back(fmt::format("{0}_{1}", s.prefix, f));
    }
    return names;
}

std::map<std::string, std::vector<uint8_t>> PlaceholderFiles(
    const BandTable& table, const ThemeDef& theme, std::vector<std::shared_ptr<Canvas>>* preview) {
    // The figure: the theme's first beat stripped of its costume.
    BeatDef seat = *table.BeatsOf(theme.name).front();
    // `seat` is a copy, so replacing its look and id leaves the table as it was. The theme needs
    // at least one beat, since the first is taken without a check.
    Look base = ParseLook(seat);
    std::string look = "species=" + base.species;
    if (!base.head.empty()) look += ";head=" + base.head;
    if (base.species == "human" || base.species == "baby")
        look += ";hair=" + std::string(base.species == "baby" ? "tuft" : "short");
    look += ";outfit=" + std::string(base.species == "baby" ? "onesie" : "tee") + ";eyes=sleepy";
    // The theme's headwear keeps the figure recognisable (a headband in the gym, a hood
    // for the masked guards).
    if (base.hat != "none") look += ";hat=" + base.hat;
    seat.look = look;
    seat.id = theme.Lower() + "_seat";
    Character c = MakeCharacter(theme, seat);

    SheetBuilder sheet;
    nlohmann::json states = nlohmann::json::object();
    std::string sheetPath = "Characters/Default/" + theme.name;
    for (const auto& st : kStates) {
        nlohmann::json frames = nlohmann::json::array();
        for (int f = 0; f < st.frames; ++f) {
            auto cell = std::make_shared<Canvas>(kCellW, kCellH);
            cairo_t* cr = cell->cr();
            // Dividing by the frame count stops at 7/8, so a loop does not show its first pose
            // twice.
            double u = static_cast<double>(f) / st.frames;  // 0..1 through the state
            double cx = kCellW / 2.0;
            cairo_save(cr);
            double alpha = 1;
            if (std::string(st.state) == "Idle_1") {
                // Breathing.
                double k = 1 + 0.03 * std::sin(2 * M_PI * u);
                // Moving the feet point to the origin and back makes it the fixed point of the
                // scaling. At frame 2 the figure is 1.03 times as tall and 0.97 times as wide.
                cairo_translate(cr, cx, kFeetY);
                cairo_scale(cr, 2 - k, k);
                cairo_translate(cr, -cx, -kFeetY);
            } else if (std::string(st.state) == "Idle_2") {
                // Looking around: a slow sway.
                cairo_translate(cr, cx, kFeetY);
                cairo_rotate(cr, 0.06 * std::sin(2 * M_PI * u));
                cairo_translate(cr, -cx, -kFeetY);
            } else if (std::string(st.state) == "Idle_3") {
                // A little hop with a squash on landing.
                double hop = std::max(0.0, std::sin(2 * M_PI * u));
                // The first half of the loop is the hop, up to 22 px at frame 2, and the second
                // half is the squash, down to 0.94 of the height at frame 6. Both are neutral at u
                // = 0.5, so they join without a jump.
                double squash = u > 0.5 ? 1 - 0.06 * std::sin(2 * M_PI * (u - 0.5)) : 1;
                cairo_translate(cr, cx, kFeetY - 22 * hop);
                cairo_scale(cr, 2 - squash, squash);
                cairo_translate(cr, -cx, -kFeetY);
            } else {
                // Remove: the figure shrinks into a puff of cloud.
                double k = std::max(0.0, 1 - u * 1.6);
                cairo_translate(cr, cx, kFeetY - 120 * (1 - k));
                cairo_scale(cr, k, k);
                cairo_translate(cr, -cx, -kFeetY);
                alpha = k;
            }
            if (alpha > 0) {
                Canvas figure(kCellW, kCellH);
                // The time is fixed at 0.3, well before the blink in Idle, so the eyes are open. A
                // separate canvas lets Whiten touch the figure alone and lets it fade as one flat
                // image, without overlapping parts showing through.
                c.rig.Draw(figure.cr(), c.parts, "Idle", 0.3, cx, kFeetY, kDrawScale);
                Whiten(figure);
                cairo_set_source_surface(cr, figure.surface(), 0, 0);
                cairo_paint_with_alpha(cr, alpha);
            }
            cairo_restore(cr);
            if (std::string(st.state) == "Remove") {
                double r = 30 + 70 * u;
                Puff(cr, cx, kFeetY - 130, r, std::max(0.0, 1 - u * u) * 0.95);
            }
            std::string name = fmt::format("{0}_{1}", st.prefix, f);
            // The pivot is the middle of the feet line, 20/380 or about 0.053 of the height above
            // the lower edge.
            sheet.Add(name, cell, 0, 0, kCellW, kCellH, 0.5, (kCellH - kFeetY) / kCellH);
            // The cells are shared with the sheet rather than copied; a null `preview` skips this.
            if (preview && (f == 0 || (std::string(st.state) == "Remove" && f % 2 == 1)))
                preview->push_back(cell);
            frames.push_back(sheetPath + "," + name);
        }
        states[st.state] = {{"frames", frames}, {"loop", st.loop}};
    }
    auto files = sheet.Build(2048, kPixelsPerUnit).Files(sheetPath);
    std::string frames = nlohmann::json{{"fps", kFps}, {"states", states}}.dump(1) + "\n";
    files[sheetPath + ".frames"] = std::vector<uint8_t>(frames.begin(), frames.end());
    // The prefab starts on Idle_1 and its first frame, so both names have to exist in kStates.
    nlohmann::json components = {
        {{"type", "SpriteRenderer"},
         {"sprite", sheetPath + ",idle1_0"},
         {"sortingLayer", "Characters"},
         {"order", 0}},
        {{"type", "FrameAnimator"}, {"animation", sheetPath}, {"state", "Idle_1"}}};
    std::string p = TemplatePrefab("Default" + theme.name, kCharacterScale, components.dump());
    files[sheetPath + ".prefab"] = std::vector<uint8_t>(p.begin(), p.end());
    return files;
}

}  // namespace contentgen::art
