#pragma once
// Tilemap: a grid of tiles on its object, made from a ".map" resource (field "map") and
// changeable per instance. Cells are addressed by cell coordinates: the grid's lower bound
// plus the column and row (row 0 at the bottom). Cell (x, y) covers the local square from
// (x, y) x cellSize to (x + 1, y + 1) x cellSize, so with the map's origin at the object's
// origin the cell's centre is at (x + 0.5, y + 0.5) for cells of one unit.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/tilemap/TileGrid.h"

namespace engine {

/// A box of cells: `position` is the lower bound, `size` the extent; xMax and yMax are
/// exclusive.
struct BoundsInt {
    Vec2Int position;
    Vec2Int size;
    int xMin() const { return position.x; }
    int yMin() const { return position.y; }
    int xMax() const { return position.x + size.x; }
    int yMax() const { return position.y + size.y; }
    bool Contains(Vec2Int c) const {
        return c.x >= xMin() && c.x < xMax() && c.y >= yMin() && c.y < yMax();
    }
};

class Tilemap : public Component {
public:
    std::shared_ptr<TileGrid> map;
    Color color = Color::White();

    /// The tile at a cell, or nullptr outside the bounds or on an empty cell.
    const Tile* GetTile(Vec2Int cell) const;
    const Tile* GetTile(int x, int y) const { return GetTile(Vec2Int{x, y}); }
    bool HasTile(Vec2Int cell) const { return GetTile(cell) != nullptr; }
    /// Puts the tile of that name (a sprite of the map's sheet) on a cell; "" empties it. A
    /// cell outside the bounds or an unknown name logs a warning and changes nothing.
    void SetTile(Vec2Int cell, const std::string& tileName);
    /// Puts `tile` (any kind of tile; nullptr empties the cell) on a cell of this map only. A
    /// cell outside the bounds logs a warning and changes nothing.
    void SetTile(Vec2Int cell, std::shared_ptr<const Tile> tile);

    BoundsInt cellBounds() const;
    Vec2Int size() const { return cellBounds().size; }
    float cellSize() const;
    /// Local and world position of a cell's lower-left corner.
    Vec3 CellToLocal(Vec2Int cell) const;
    Vec3 CellToWorld(Vec2Int cell) const;
    Vec3 GetCellCenterWorld(Vec2Int cell) const;
    /// The cell containing a world point (it may lie outside the bounds).
    Vec2Int WorldToCell(Vec3 world) const;

    void Awake() override;

private:
    void EnsureLoaded() const;
    /// The palette index stored for a cell, or nullptr (logged) outside the bounds.
    int* CellSlot(Vec2Int cell);
    /// The index of `tile` in this map's palette, added when new.
    int PaletteIndex(const std::shared_ptr<const Tile>& tile);
    mutable std::shared_ptr<TileGrid> builtFor_;
    mutable std::vector<std::shared_ptr<const Tile>> palette_;
    mutable std::vector<int> cells_;
};

}  // namespace engine
