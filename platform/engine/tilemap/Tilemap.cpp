/*
 * Keeps a private copy of the map's palette and cells, so edits stay on this component and the
 * shared grid is left untouched. Reads and writes of tiles first pass through EnsureLoaded, which
 * makes the copy when needed; bounds and cell size come straight from the map. The conversions
 * work in local space and leave the rest to the transform.
 */
#include "platform/engine/tilemap/Tilemap.h"

#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Sprite.h"

namespace engine {

// The test compares pointers: assigning another grid drops the edits made here, while changing the
// same grid in place does not trigger a new copy.
void Tilemap::EnsureLoaded() const {
    if (builtFor_ == map) return;
    builtFor_ = map;
    palette_.clear();
    cells_.clear();
    if (!map) return;
    palette_ = map->palette;
    cells_ = map->cells;
}

void Tilemap::Awake() {
    EnsureLoaded();
}

BoundsInt Tilemap::cellBounds() const {
    if (!map) return {};
    return {map->origin, map->size};
}

float Tilemap::cellSize() const {
    return map ? map->cellSize : 1.f;
}

const Tile* Tilemap::GetTile(Vec2Int cell) const {
    EnsureLoaded();
    BoundsInt b = cellBounds();
    if (!map || !b.Contains(cell)) return nullptr;
    // With the lower bound at (-2, -1) and 5 columns, cell (0, 1) is at (1 + 1) * 5 + (0 + 2) =
    // 12.
    int index = cells_[static_cast<size_t>((cell.y - b.yMin()) * b.size.x + (cell.x - b.xMin()))];
    return index < 0 ? nullptr : palette_[static_cast<size_t>(index)].get();
}

// The result points into cells_ and holds only until that vector is filled again. Growing palette_
// leaves it valid, which SetTile relies on when it adds a tile before writing the slot.
int* Tilemap::CellSlot(Vec2Int cell) {
    EnsureLoaded();
    BoundsInt b = cellBounds();
    if (!map || !b.Contains(cell)) {
        Log::Warning("Tilemap on '{}': cell ({}, {}) lies outside the map", name(), cell.x, cell.y);
        return nullptr;
    }
    return &cells_[static_cast<size_t>((cell.y - b.yMin()) * b.size.x + (cell.x - b.xMin()))];
}

// Matches by identity, not by name, so two tile objects with the same name get separate entries.
int Tilemap::PaletteIndex(const std::shared_ptr<const Tile>& tile) {
    for (size_t i = 0; i < palette_.size(); ++i)
        if (palette_[i] == tile) return static_cast<int>(i);
    palette_.push_back(tile);
    return static_cast<int>(palette_.size()) - 1;
}

void Tilemap::SetTile(Vec2Int cell, const std::string& tileName) {
    int* slot = CellSlot(cell);
    if (!slot) return;
    int index = -1;
    if (!tileName.empty()) {
        // The loop runs to the end, so the last entry with that name wins when several share it.
        for (size_t i = 0; i < palette_.size(); ++i)
            if (palette_[i]->name == tileName) index = static_cast<int>(i);
        if (index < 0) {
            auto sprite = map->sheet ? map->sheet->Find(tileName) : nullptr;
            if (!sprite) {
                Log::Warning("Tilemap on '{}': tile '{}' is not a sprite of the map's sheet",
                             name(), tileName);
                return;
            }
            index = PaletteIndex(std::make_shared<Tile>(tileName, sprite));
        }
    }
    *slot = index;
}

void Tilemap::SetTile(Vec2Int cell, std::shared_ptr<const Tile> tile) {
    int* slot = CellSlot(cell);
    if (slot) *slot = tile ? PaletteIndex(tile) : -1;
}

Vec3 Tilemap::CellToLocal(Vec2Int cell) const {
    float s = cellSize();
    return {static_cast<float>(cell.x) * s, static_cast<float>(cell.y) * s, 0.f};
}

Vec3 Tilemap::CellToWorld(Vec2Int cell) const {
    return transform()->TransformPoint(CellToLocal(cell));
}

Vec3 Tilemap::GetCellCenterWorld(Vec2Int cell) const {
    float h = cellSize() * 0.5f;
    Vec3 local = CellToLocal(cell);
    return transform()->TransformPoint({local.x + h, local.y + h, 0.f});
}

Vec2Int Tilemap::WorldToCell(Vec3 world) const {
    Vec3 local = transform()->InverseTransformPoint(world);
    float s = cellSize();
    // Floor, not a plain cast, keeps cells left of or below zero apart: at size 1, -0.5 belongs to
    // cell -1, but a cast would give 0.
    return {static_cast<int>(std::floor(local.x / s)), static_cast<int>(std::floor(local.y / s))};
}

}  // namespace engine
