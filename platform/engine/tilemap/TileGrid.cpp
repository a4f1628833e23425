/*
 * Turns a parsed map document into a palette of tiles and one palette index per cell. A bad size,
 * sheet or row count ends the work at once, because the later steps rest on them. Other faults are
 * logged and counted while reading goes on, so one load can report several, and the grid is handed
 * out only when the count is still zero. The palette fills in order of first use as the rows are
 * read.
 */
#include "platform/engine/tilemap/TileGrid.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/resources/JsonResourceLoader.h"
#include "platform/engine/resources/Value.h"

namespace engine {
namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Empty fields are kept because they stand for cells without a tile: "a,,b" gives three names,
// "a," gives two, and an empty row gives one empty name.
std::vector<std::string> SplitCommas(const std::string& row) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = row.find(',', start);
        out.push_back(Trim(
            row.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Writes `out` only on success. A null value fails, and so does a fraction: 3.0 passes as 3, but
// 2.5 is refused.
bool ReadInts(const Value* v, Vec2Int& out) {
    if (!v || !v->isArray() || v->size() != 2 || !(*v)[0].isNumber() || !(*v)[1].isNumber())
        return false;
    double x = (*v)[0].AsDouble(), y = (*v)[1].AsDouble();
    if (x != static_cast<int>(x) || y != static_cast<int>(y)) return false;
    out = {static_cast<int>(x), static_cast<int>(y)};
    return true;
}

}  // namespace

int TileGrid::FindTile(const std::string& name) const {
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i]->name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<TileGrid> TileGrid::FromValue(const Value& doc, const std::string& where) {
    int errors = 0;
    auto fail = [&](const std::string& what) {
        ++errors;
        Log::Error("tile map '{}': {}", where, what);
    };
    auto grid = std::make_shared<TileGrid>();
    grid->path = where;
    if (!ReadInts(doc.Get("origin"), grid->origin))
        fail("'origin' must be [xMin, yMin] in whole cells");
    if (!ReadInts(doc.Get("size"), grid->size) || grid->size.x <= 0 || grid->size.y <= 0) {
        fail("'size' must be [columns, rows], both above 0");
        return nullptr;
    }
    if (const Value* c = doc.Get("cellSize")) {
        if (!c->isNumber() || c->AsFloat() <= 0.f)
            fail("'cellSize' must be a number above 0");
        else
            grid->cellSize = c->AsFloat();
    }
    const Value* sheet = doc.Get("sheet");
    if (!sheet || !sheet->isString()) {
        fail("'sheet' must name the sprite sheet of the tiles");
        return nullptr;
    }
    grid->sheet = Resources::Load<SpriteSheet>(sheet->AsString());
    if (!grid->sheet) {
        fail("sprite sheet '" + sheet->AsString() + "' was not found");
        return nullptr;
    }
    const Value* rows = doc.Get("rows");
    if (!rows || !rows->isArray() || rows->size() != static_cast<size_t>(grid->size.y)) {
        fail(fmt::format("'rows' must list {} rows of tile names", grid->size.y));
        return nullptr;
    }
    // Starting every cell at -1 lets the loop below skip empty names without writing anything.
    grid->cells.assign(static_cast<size_t>(grid->size.x) * static_cast<size_t>(grid->size.y), -1);
    for (int r = 0; r < grid->size.y; ++r) {
        const Value& row = (*rows)[static_cast<size_t>(r)];
        if (!row.isString()) {
            fail(fmt::format("row {}: must be a text of tile names separated by commas", r + 1));
            continue;
        }
        std::vector<std::string> names = SplitCommas(row.AsString());
        if (names.size() != static_cast<size_t>(grid->size.x)) {
            fail(fmt::format("row {}: {} names for {} columns", r + 1, names.size(), grid->size.x));
            continue;
        }
        // With 3 rows, r = 0 is stored at y = 2 and r = 2 at y = 0. Messages use r + 1 instead,
        // which counts from the top as the text does.
        int y = grid->size.y - 1 - r;  // the first row is the top one
        for (int x = 0; x < grid->size.x; ++x) {
            const std::string& name = names[static_cast<size_t>(x)];
            if (name.empty()) continue;
            // A name seen before shares its palette entry, so names in the palette stay unique and
            // the sheet is asked only about names not yet in it.
            int index = grid->FindTile(name);
            if (index < 0) {
                auto sprite = grid->sheet->Find(name);
                if (!sprite) {
                    fail(fmt::format("row {}, column {}: tile '{}' is not a sprite of '{}'", r + 1,
                                     x + 1, name, sheet->AsString()));
                    continue;
                }
                grid->palette.push_back(std::make_shared<Tile>(Tile{name, sprite}));
                index = static_cast<int>(grid->palette.size()) - 1;
            }
            // Cells are stored row after row: with 4 columns, x = 1 and y = 2 land at 2 * 4 + 1 =
            // 9.
            grid->cells[static_cast<size_t>(y * grid->size.x + x)] = index;
        }
    }
    return errors == 0 ? grid : nullptr;
}

void RegisterTileGridLoader() {
    RegisterJsonResourceLoader<TileGrid>(".map");
}

}  // namespace engine
