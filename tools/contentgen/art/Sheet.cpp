/*
 * Collects named rectangles of source pictures, then lays them out in rows on one canvas and
 * writes the PNG beside a JSON list of rectangles and pivots. Pictures are held by shared pointer
 * and drawn only in Build, so later drawing on a shared canvas would still reach the sheet. Build
 * records positions in the mutable entries, which is how Entries() can report the last layout even
 * though Build is const.
 */
#include "tools/contentgen/art/Sheet.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace contentgen::art {

void SheetBuilder::Add(const std::string& name, std::shared_ptr<Canvas> image, int x, int y, int w,
                       int h, double px, double py, std::array<int, 4> border) {
    entries.push_back(
        {name, std::move(image), x, y, std::max(w, 1), std::max(h, 1), px, py, border});
}

void SheetBuilder::AddWhole(const std::string& name, std::shared_ptr<Canvas> image, double px,
                            double py, std::array<int, 4> border) {
    // The size is read before the pointer is moved from, since `image` is null afterwards.
    int w = image->Width(), h = image->Height();
    Add(name, std::move(image), 0, 0, w, h, px, py, border);
}

std::map<std::string, std::vector<uint8_t>> SheetBuilder::Result::Files(
    const std::string& path) const {
    return {{path + ".png", png},
            {path + ".sheet", std::vector<uint8_t>(json.begin(), json.end())}};
}

SheetBuilder::Result SheetBuilder::Build(int maxWidth, int pixelsPerUnit) const {
    std::set<std::string> names;
    for (const auto& e : entries) {
        if (!names.insert(e.name).second)
            throw std::logic_error("sprite '" + e.name + "' added twice");
    }
    // Indices are sorted rather than entries, so the JSON and Entries() keep the order of adding.
    // Unique names make the name tie-break decisive, so the layout never depends on that order.
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (entries[a].h != entries[b].h) return entries[a].h > entries[b].h;
        return entries[a].name < entries[b].name;
    });
    const int pad = 2;
    int x = pad, y = pad, rowH = 0, width = 0;
    for (size_t i : order) {
        auto& e = entries[i];
        // A row breaks when the sprite and its gap would pass maxWidth. With 1024 and 256 px
        // sprites, x runs 2, 260, 518, and 776 + 258 is too wide, so three fit. The second test
        // gives an over-wide sprite a row of its own instead of breaking forever on an empty one.
        if (x + e.w + pad > maxWidth && x > pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        e.sx = x;
        e.sy = y;
        x += e.w + pad;
        rowH = std::max(rowH, e.h);
        width = std::max(width, x);
    }
    int height = y + rowH + pad;
    Result r;
    r.width = std::max(width, 4);
    r.height = std::max(height, 4);
    Canvas sheet(r.width, r.height);
    nlohmann::json sprites = nlohmann::json::array();
    for (const auto& e : entries) {
        cairo_save(sheet.cr());
        // Where the source picture reaches past the sprite's rectangle (an extruded tile), a
        // pixel of it goes into the gap on each side: a filtered draw samples half a texel past
        // the rectangle at the sprite's edge, and would blend in the transparent gap, which
        // shows as seams between tiles. One pixel a side keeps neighbours 2 px apart clear.
        const int left = std::min(e.x, 1), top = std::min(e.y, 1);
        const int right = std::clamp(e.image->Width() - e.x - e.w, 0, 1);
        const int bottom = std::clamp(e.image->Height() - e.y - e.h, 0, 1);
        cairo_rectangle(sheet.cr(), e.sx - left, e.sy - top, e.w + left + right,
                        e.h + top + bottom);
        cairo_clip(sheet.cr());
        // The offset puts the picture's pixel (e.x, e.y) at (e.sx, e.sy), and the clip cuts off
        // the rest of the picture.
        cairo_set_source_surface(sheet.cr(), e.image->surface(), e.sx - e.x, e.sy - e.y);
        cairo_set_operator(sheet.cr(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(sheet.cr());
        cairo_restore(sheet.cr());
        nlohmann::json s = {
            {"name", e.name}, {"rect", {e.sx, e.sy, e.w, e.h}}, {"pivot", {e.px, e.py}}};
        if (e.border != std::array<int, 4>{0, 0, 0, 0}) s["border"] = e.border;
        sprites.push_back(s);
    }
    r.png = sheet.Png();
    r.json = nlohmann::json{{"pixelsPerUnit", pixelsPerUnit}, {"sprites", sprites}}.dump(1) + "\n";
    return r;
}

}  // namespace contentgen::art
