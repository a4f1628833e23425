/*
 * Draws the art of a tapping mini game and returns it as sprite sheets keyed by path. ClickerFiles
 * drives the work: it loads the collections from a CSV, draws one icon for each, then adds a sheet
 * for the bar and another for loose sprites and tutorial pictures. Characters in the icons and
 * tutorials are painted and rigged afresh on each DrawBeat call, which finds them in the band
 * table by id. The collections have to be loaded first, because one tutorial picture shows their
 * icons too.
 */
#include "tools/contentgen/art/Clicker.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "tools/contentgen/art/Characters.h"
#include "tools/contentgen/art/Glyphs.h"
#include "tools/contentgen/art/Sheet.h"
#include "tools/contentgen/art/ThemeCards.h"
#include "tools/contentgen/core/Csv.h"
#include "tools/contentgen/core/Random.h"

namespace contentgen::art {

namespace {

const Color kInk = Color::Hex("#2b1a3e");

// A character of the band standing with its feet at (x, y), `ppu` pixels per rig unit, on a
// soft shadow.
void DrawBeat(cairo_t* cr, const BandTable& table, const std::string& id, double x, double y,
              double ppu, const std::string& animation = "Idle") {
    // Beat throws std::out_of_range for an unknown id. Collection variants are checked when they
    // are loaded, but the tutorials use fixed ids that the table has to contain.
    const BeatDef& beat = table.Beat(id);
    Character ch = MakeCharacter(table.Theme(beat.theme), beat);
    // The shadow is painted before the character so that the feet cover it. Its size follows ppu:
    // at 40 its radii are 42 and 9.6 px.
    Ellipse(cr, x, y - 2, ppu * 1.05, ppu * 0.24);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    // Time 0.0 makes this a still of the animation's first instant.
    ch.rig.Draw(cr, ch.parts, animation, 0.0, x, y, ppu);
}

// The rounded card of a theme: its card gradient, confetti and a sunburst.
void CardBackground(cairo_t* cr, const ThemeDef& theme, double x, double y, double w, double h,
                    double radius, uint64_t salt) {
    Color top = Color::Hex(theme.cardTop), bottom = Color::Hex(theme.cardBottom),
          accent = Color::Hex(theme.accent);
    // The clip set here holds until the last restore, so the rays, confetti and floor may run past
    // the card's edges and are trimmed to its rounded shape.
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    LinearSource(cr, 0, y, 0, y + h, {{0, top}, {1, bottom}});
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h * 0.98);
    // Stepping k by 2 gives eight wedges of pi/16 with gaps of the same width. The angles run from
    // pi towards 2 pi, which is the upper half because y points down.
    for (int k = 0; k < 16; k += 2) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, h * 1.4, M_PI + k * M_PI / 16, M_PI + (k + 1) * M_PI / 16);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    // The theme name and the salt seed the confetti, so a card repeats from run to run while
    // another salt scatters it differently. Adding or reordering Range calls changes the existing
    // cards.
    Rng rng(theme.name, salt);
    for (int k = 0; k < 10; ++k) {
        double cx = x + rng.Range(0, w), cy = y + rng.Range(0, h * 0.6), r = rng.Range(4, 13);
        Ellipse(cr, cx, cy, r, r);
        accent.Alpha(rng.Range(0.15, 0.35)).Use(cr);
        cairo_fill(cr);
    }
    // The ellipse is centred 0.1 h below the card and reaches 0.28 h up, so only its top shows, as
    // a floor in the lowest 18 percent.
    Ellipse(cr, x + w / 2, y + h + h * 0.1, w * 0.66, h * 0.28);
    bottom.Darker(0.25).Alpha(0.5).Use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A pointing hand (a white glove, index finger up, the other fingers curled), its fingertip
// at (x, y), `s` px tall.
void Hand(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    // The shapes below are laid out 100 units tall with the tip of the index finger touching the
    // origin. Moving the origin to (x, y) before scaling and turning keeps the tip there at any
    // size. The turn of -0.3 radians leans the finger about 17 degrees to the left.
    cairo_translate(cr, x, y);
    cairo_scale(cr, s / 100.0, s / 100.0);
    cairo_rotate(cr, -0.3);
    const Ink ink{5, 0.14, 6, 8, 0.3, false, kInk};
    const Color glove = Color::Hex("#ffffff");
    // Thumb, palm, then the three curled fingers as knuckles along the top of the palm.
    Toon(
        cr, [](cairo_t* c) { RoundedRect(c, -36, 52, 34, 20, 10); }, glove, ink);
    Toon(
        cr, [](cairo_t* c) { RoundedRect(c, -20, 40, 56, 50, 18); }, glove, ink);
    // The init captures copy cx and cy because a lambda cannot capture structured bindings
    // directly before C++20.
    for (auto [cx, cy] : {std::pair{2.0, 44.0}, {18.0, 46.0}, {32.0, 50.0}})
        Toon(
            cr, [cx = cx, cy = cy](cairo_t* c) { Ellipse(c, cx, cy, 9, 11); }, glove, ink);
    // The index finger overlaps the palm from 40 to 56 and comes after it, so that it stands in
    // front.
    Toon(
        cr, [](cairo_t* c) { RoundedRect(c, -20, 0, 20, 56, 10); }, glove, ink);
    // Drops any path left in the context, so that the fill and stroke below touch only the cuff.
    // The fill preserves the cuff's path for its outline.
    cairo_new_path(cr);
    RoundedRect(cr, -20, 86, 56, 14, 6);
    Color::Hex("#8a5cf6").Use(cr);
    cairo_fill_preserve(cr);
    kInk.Use(cr);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Short strokes around a point: the "tap" of a finger.
void TapBurst(cairo_t* cr, double x, double y, double r, const Color& c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The angles go from -0.95 pi to -0.07 pi in steps of 0.22 pi, a fan above the point. With r =
    // 22 the strokes start 22 px out and end at 35.2 px, which leaves the fingertip itself free.
    for (int k = 0; k < 5; ++k) {
        double a = -M_PI * 0.95 + k * M_PI * 0.22;
        Line(cr, x + r * std::cos(a), y + r * std::sin(a), x + 1.6 * r * std::cos(a),
             y + 1.6 * r * std::sin(a), 7, c);
    }
    cairo_restore(cr);
}

// The tap slot's bar, `fill` of 0..1 full, centred on (cx, cy).
void Bar(cairo_t* cr, double cx, double cy, double w, double h, double fill) {
    Toon(
        cr, [&](cairo_t* c) { RoundedRect(c, cx - w / 2, cy - h / 2, w, h, h / 2); },
        Color::Hex("#3b2a6b"), Ink{4, 0, 0, 0, 0, false, Color::Hex("#ffffff")});
    // The filling keeps an even margin inside the bar and grows from the left. For w = 150, h = 30
    // and fill = 0.62 the inset is 6, so it is 138 * 0.62 = 85.56 px wide and 18 px high.
    double inset = h * 0.2, fw = (w - 2 * inset) * fill, fh = h - 2 * inset;
    RoundedRect(cr, cx - w / 2 + inset, cy - fh / 2, fw, fh, fh / 2);
    LinearSource(cr, 0, cy - fh / 2, 0, cy + fh / 2,
                 {{0, {1.0, 0.9, 0.35}}, {1, {1.0, 0.55, 0.15}}});
    cairo_fill(cr);
}

std::shared_ptr<Canvas> BarBack() {
    auto c = std::make_shared<Canvas>(200, 64);
    cairo_t* cr = c->cr();
    // The shadow ends at y = 60 and the bar at y = 56, so 4 px of it show below the bar.
    RoundedRect(cr, 6, 10, 188, 50, 25);
    cairo_set_source_rgba(cr, 0.05, 0.02, 0.12, 0.35);
    cairo_fill(cr);
    Toon(
        cr, [](cairo_t* cc) { RoundedRect(cc, 4, 4, 192, 52, 26); }, Color::Hex("#3b2a6b"),
        Ink{5, 0, 0, 0, 0, false, Color::Hex("#ffffff")});
    cairo_new_path(cr);
    RoundedRect(cr, 11, 11, 178, 38, 19);
    cairo_set_source_rgba(cr, 0.08, 0.04, 0.2, 0.6);
    cairo_fill(cr);
    return c;
}

std::shared_ptr<Canvas> BarFill() {
    auto c = std::make_shared<Canvas>(120, 40);
    cairo_t* cr = c->cr();
    RoundedRect(cr, 1, 1, 118, 38, 19);
    LinearSource(cr, 0, 0, 0, 40,
                 {{0, {1.0, 0.92, 0.4}}, {0.55, {1.0, 0.72, 0.18}}, {1, {1.0, 0.45, 0.2}}});
    cairo_fill(cr);
    RoundedRect(cr, 10, 6, 100, 11, 5.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    return c;
}

std::shared_ptr<Canvas> Spark() {
    auto c = std::make_shared<Canvas>(64, 64);
    cairo_t* cr = c->cr();
    Glow(cr, 32, 32, 30, Color::Hex("#ffffff"), 0.55);
    StarPath(cr, 32, 32, 30, 6, 4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return c;
}

std::shared_ptr<Canvas> StarSprite() {
    auto c = std::make_shared<Canvas>(64, 64);
    Toon(
        c->cr(), [](cairo_t* cc) { StarPath(cc, 32, 34, 28, 12, 5); }, Color::Hex("#ffffff"),
        Ink{3, 0.1, 3, 4, 0.2, false, Color::Hex("#c8c0d8")});
    return c;
}

std::shared_ptr<Canvas> NoteSprite() {
    auto c = std::make_shared<Canvas>(64, 64);
    Glyph(c->cr(), "music", 32, 32, 56, Color::Hex("#ffffff"));
    return c;
}

std::shared_ptr<Canvas> Puff() {
    auto c = std::make_shared<Canvas>(96, 96);
    cairo_t* cr = c->cr();
    // The gradient reaches alpha 0 at radius 46, exactly where the ellipse ends, so the puff fades
    // out without a hard edge.
    RadialSource(cr, 48, 48, 0, 46,
                 {{0, {1, 1, 1, 0.95}}, {0.55, {1, 1, 1, 0.7}}, {1, {1, 1, 1, 0}}});
    Ellipse(cr, 48, 48, 46, 46);
    cairo_fill(cr);
    return c;
}

std::shared_ptr<Canvas> Ring() {
    auto c = std::make_shared<Canvas>(128, 128);
    cairo_t* cr = c->cr();
    // A stroke is centred on its path: the outer ring covers radii 51.5 to 60.5 and the faint
    // inner one 44 to 48, with a narrow gap between them.
    Ellipse(cr, 64, 64, 56, 56);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    Ellipse(cr, 64, 64, 46, 46);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c;
}

// The pick mark of a chooser card: a green rounded frame.
std::shared_ptr<Canvas> PickFrame() {
    auto c = std::make_shared<Canvas>(160, 160);
    cairo_t* cr = c->cr();
    // The strokes go from wide to narrow on purpose. The 16 px outline colour stays visible only
    // as an edge around the 10 px green, and the thin white line then covers most of the inner
    // edge.
    RoundedRect(cr, 6, 6, 148, 148, 42);
    OutlineOf(Color::Hex("#3ccf6e")).Use(cr);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    RoundedRect(cr, 6, 6, 148, 148, 42);
    Color::Hex("#3ccf6e").Use(cr);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    RoundedRect(cr, 13, 13, 134, 134, 36);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

// A plain rounded square, tinted by whoever draws it (the veil of a card behind a video).
std::shared_ptr<Canvas> Veil() {
    auto c = std::make_shared<Canvas>(160, 160);
    RoundedRect(c->cr(), 4, 4, 152, 152, 38);
    cairo_set_source_rgb(c->cr(), 1, 1, 1);
    cairo_fill(c->cr());
    return c;
}

std::shared_ptr<Canvas> HandSprite() {
    auto c = std::make_shared<Canvas>(160, 160);
    // The fingertip lies 18 px left of and 66 px above the centre of the canvas, which matters
    // when the sprite has to point at something.
    Hand(c->cr(), 62, 14, 130);
    return c;
}

// --- the tutorial's pictures (320 x 240) ---

constexpr int kTutW = 320, kTutH = 240;

std::shared_ptr<Canvas> TutorialTap(const BandTable& table) {
    auto c = std::make_shared<Canvas>(kTutW, kTutH);
    cairo_t* cr = c->cr();
    DrawBeat(cr, table, "gym_03", 130, 226, 40, "Play");
    Bar(cr, 130, 30, 150, 30, 0.62);
    // The hand is drawn after the character to lie in front of it, and the burst uses the same
    // point so that its strokes surround the fingertip.
    Hand(cr, 212, 112, 110);
    TapBurst(cr, 212, 112, 22, Color::Hex("#ffd23f"));
    return c;
}

std::shared_ptr<Canvas> TutorialEvolve(const BandTable& table) {
    auto c = std::make_shared<Canvas>(kTutW, kTutH);
    cairo_t* cr = c->cr();
    // The feet stand 94 px to either side of the picture's middle, which leaves room for the arrow
    // from x = 126 to 206.
    DrawBeat(cr, table, "wedding_01", 66, 222, 33);
    DrawBeat(cr, table, "wedding_05", 254, 222, 33);
    // A magic arrow between the two, with sparkles.
    Toon(
        cr,
        [](cairo_t* cc) {
            cairo_move_to(cc, 126, 110);
            cairo_line_to(cc, 172, 110);
            cairo_line_to(cc, 172, 90);
            cairo_line_to(cc, 206, 124);
            cairo_line_to(cc, 172, 158);
            cairo_line_to(cc, 172, 138);
            cairo_line_to(cc, 126, 138);
            cairo_close_path(cc);
        },
        Color::Hex("#ffcc2e"), Ink{5, 0.12, 0, -6, 0.2, true, {}});
    for (auto [x, y, r] : {std::tuple{150.0, 62.0, 14.0},
                           {196.0, 76.0, 9.0},
                           {134.0, 178.0, 10.0},
                           {188.0, 186.0, 13.0}}) {
        // An inner radius of a quarter of the outer one, such as 3.5 for 14, makes thin
        // four-pointed sparkles.
        StarPath(cr, x, y, r, r * 0.25, 4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
    return c;
}

std::shared_ptr<Canvas> TutorialChoose(const BandTable& table,
                                       const std::vector<ClickerCollection>& collections) {
    auto c = std::make_shared<Canvas>(kTutW, kTutH);
    cairo_t* cr = c->cr();
    const char* fallback[] = {"gym_01", "office_01", "ghost_01"};
    // The side cards first, the picked middle one in front.
    for (int k : {0, 2, 1}) {
        ClickerCollection col{k, {fallback[k]}};
        if (static_cast<size_t>(k) < collections.size()) col = collections[static_cast<size_t>(k)];
        auto card = CollectionIcon(table, col);
        // The centres come out at (70, 130), (160, 108) and (250, 130) with angles -0.16, 0 and
        // 0.16, a fan with the middle card raised.
        double cx = 70 + k * 90, cy = 122 + (k == 1 ? -14 : 8), angle = (k - 1) * 0.16;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        cairo_scale(cr, 0.6, 0.6);
        // Offsetting the surface by half its size puts the card's centre on the origin, so it
        // turns and shrinks about its middle.
        cairo_set_source_surface(cr, card->surface(), -kCollectionIconSize / 2.0,
                                 -kCollectionIconSize / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // The pick mark on the middle card.
    Toon(
        cr, [](cairo_t* cc) { Ellipse(cc, 214, 46, 26, 26); }, Color::Hex("#3ccf6e"),
        Ink{5, 0.12, 0, -6, 0.2, true, {}});
    Glyph(cr, "check", 214, 48, 34, Color::Hex("#ffffff"));
    return c;
}

}  // namespace

// --- the collections ---

std::vector<ClickerCollection> LoadClickerCollections(const BandTable& table,
                                                      const std::string& sourceDir) {
    std::vector<ClickerCollection> out;
    // An empty directory name or a missing file counts as having no collections, not as an error.
    if (sourceDir.empty()) return out;
    std::filesystem::path path = std::filesystem::path(sourceDir) / "dataBeatEvoluate.csv";
    if (!std::filesystem::exists(path)) return out;
    CsvTable csv = CsvTable::Load(path.string(), true);
    const size_t idColumn = csv.Column("id");
    for (size_t r = 0; r < csv.Rows().size(); ++r) {
        const auto& row = csv.Rows()[r];
        ClickerCollection col;
        try {
            // stoi stops at the first character that is not part of the number, so "12a" would
            // pass as 12. Comparing the used length with the cell's length rejects it, and the
            // throw is caught below together with empty and out-of-range cells.
            size_t used = 0;
            col.id = std::stoi(row[idColumn], &used);
            if (used != row[idColumn].size()) throw std::invalid_argument("trailing text");
        } catch (const std::exception&) {
            throw std::runtime_error(fmt::format("{0} line {1}: id '{2}' is not a number",
                                                 path.string(), csv.LineOf(r), row[idColumn]));
        }
        for (int v = 1; v <= 9; ++v) {
            auto column = csv.FindColumn(fmt::format("variant_{0}", v));
            // Missing columns and empty cells are skipped, so the list closes up: with only
            // variant_1 and variant_3 filled it holds two entries, still in column order.
            if (!column || row[*column].empty()) continue;
            try {
                // Called only for its exception; a bad id is reported here with its line in the
                // CSV and does not surface later while an icon is drawn.
                table.Beat(row[*column]);
            } catch (const std::out_of_range&) {
                throw std::runtime_error(
                    fmt::format("{0} line {1}: variant '{2}' is not a beat of bands.csv",
                                path.string(), csv.LineOf(r), row[*column]));
            }
            col.variants.push_back(row[*column]);
        }
        out.push_back(std::move(col));
    }
    return out;
}

std::shared_ptr<Canvas> CollectionIcon(const BandTable& table,
                                       const ClickerCollection& collection) {
    const int S = kCollectionIconSize;
    auto icon = std::make_shared<Canvas>(S, S);
    cairo_t* cr = icon->cr();
    const double m = 6, radius = 38;
    // The first variant decides the theme of the whole card. A collection without variants borrows
    // the table's first theme, so the table must have at least one.
    const ThemeDef& theme = collection.variants.empty()
                                ? table.Themes().front()
                                : table.Theme(table.Beat(collection.variants[0]).theme);
    // The id goes into the salt so that cards of the same theme differ in their confetti.
    CardBackground(cr, theme, m, m, S - 2 * m, S - 2 * m, radius,
                   static_cast<uint64_t>(collection.id) + 11);
    // CardBackground has already undone its own clip, so the characters need a new one to stay
    // inside the rounded corners. It is lifted again before the frame is drawn.
    cairo_save(cr);
    RoundedRect(cr, m, m, S - 2 * m, S - 2 * m, radius);
    cairo_clip(cr);
    // Three variants: the second and third behind, the first in front.
    const size_t n = collection.variants.size();
    if (n >= 2) DrawBeat(cr, table, collection.variants[1], 66, 206, 31);
    if (n >= 3) DrawBeat(cr, table, collection.variants[2], S - 66, 206, 31);
    if (n >= 1) DrawBeat(cr, table, collection.variants[0], S / 2.0, 228, 38);
    cairo_restore(cr);
    CardFrame(cr, theme, m, m, S - 2 * m, S - 2 * m, radius, 5);
    // How many variants the collection turns through.
    Color badge = Color::Hex(theme.cardBottom).Darker(0.2);
    Toon(
        cr, [&](cairo_t* c) { Ellipse(c, 40, 40, 27, 27); }, Color::Hex("#ffffff"),
        Ink{5, 0.08, 0, -5, 0, false, badge});
    // The badge shows the full count, although at most three characters are drawn: a collection of
    // five has three figures and a 5.
    Text(cr, std::to_string(n), 40, 42, 32, badge, 0, {}, "Cherry Bomb");
    return icon;
}

// These names match the sprites added to the MiniGameClicker/Sprites sheet in ClickerFiles, so a
// sprite added or renamed there needs the same change here. The bar and the collection icons are
// not listed.
const std::vector<std::string>& ClickerSpriteNames() {
    static const std::vector<std::string> names = {
        "pick_frame", "veil", "spark",           "star",         "note",           "puff",
        "ring",       "hand", "tutorial_choose", "tutorial_tap", "tutorial_evolve"};
    return names;
}

std::map<std::string, std::vector<uint8_t>> ClickerFiles(const BandTable& table,
                                                         const std::string& sourceDir) {
    std::vector<ClickerCollection> collections = LoadClickerCollections(table, sourceDir);
    std::map<std::string, std::vector<uint8_t>> files;
    // Without collections the icon sheet is left out altogether, while the bar and the sprites are
    // still produced.
    if (!collections.empty()) {
        SheetBuilder icons;
        for (const auto& col : collections)
            icons.AddWhole(fmt::format("collection_{0}", col.id), CollectionIcon(table, col));
        files = icons.Build(2048, 100).Files("MiniGameClicker/Icons");
    }
    // The bar is drawn in the slot's world at 20 px per unit, so that its rounded ends keep
    // their shape at the bar's size.
    SheetBuilder bar;
    // The 30 px borders take in the 4 px margin and the 26 px corner radius at the left and right
    // ends. The fill's 20 px are likewise its 1 px margin plus a radius of 19.
    bar.AddWhole("bar_back", BarBack(), 0.5, 0.5, {30, 30, 30, 30});
    // The fill grows to the right from its left edge.
    bar.AddWhole("bar_fill", BarFill(), 0.0, 0.5, {20, 20, 20, 20});
    // merge keeps an entry already in files if a key repeats, so each sheet needs a base path of
    // its own.
    files.merge(bar.Build(512, 20).Files("MiniGameClicker/Bar"));
    SheetBuilder sprites;
    // The borders again cover the rounded corners: 6 + 42 = 48 for the frame, and 44 for the veil,
    // whose corners end at 4 + 38 = 42.
    sprites.AddWhole("pick_frame", PickFrame(), 0.5, 0.5, {48, 48, 48, 48});
    sprites.AddWhole("veil", Veil(), 0.5, 0.5, {44, 44, 44, 44});
    sprites.AddWhole("spark", Spark());
    sprites.AddWhole("star", StarSprite());
    sprites.AddWhole("note", NoteSprite());
    sprites.AddWhole("puff", Puff());
    sprites.AddWhole("ring", Ring());
    sprites.AddWhole("hand", HandSprite());
    sprites.AddWhole("tutorial_choose", TutorialChoose(table, collections));
    sprites.AddWhole("tutorial_tap", TutorialTap(table));
    sprites.AddWhole("tutorial_evolve", TutorialEvolve(table));
    files.merge(sprites.Build(1024, 100).Files("MiniGameClicker/Sprites"));
    return files;
}

}  // namespace contentgen::art
