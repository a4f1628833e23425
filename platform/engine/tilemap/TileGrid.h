#pragma once
// TileGrid: a grid of named tiles as a ".map" file describes it (see docs/CONTENT.md): the
// lower bound of its cell coordinates ("origin"), its size in cells, the size of a cell in
// world units, the sprite sheet whose sprites the tiles are, and the rows of tile names, top
// row first. An empty name is no tile.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class Sprite;
class SpriteSheet;
class Value;

/// One kind of tile: its name (the sprite's name in the sheet) and its picture. Map files
/// make plain tiles; code may put tiles of its own kinds (types derived from Tile) on a map.
struct Tile {
    std::string name;
    std::shared_ptr<Sprite> sprite;

    Tile() = default;
    Tile(std::string tileName, std::shared_ptr<Sprite> tileSprite)
        : name(std::move(tileName)), sprite(std::move(tileSprite)) {}
    Tile(const Tile&) = default;
    Tile& operator=(const Tile&) = default;
    virtual ~Tile() = default;
};

class TileGrid {
public:
    std::string path;
    Vec2Int origin;        ///< cell coordinates of the lower-left cell
    Vec2Int size;          ///< columns, rows
    float cellSize = 1.f;  ///< world units
    std::shared_ptr<SpriteSheet> sheet;
    std::vector<std::shared_ptr<const Tile>> palette;  ///< every tile kind the grid uses
    /// Palette index per cell, bottom row first, left to right; -1 is no tile.
    std::vector<int> cells;

    /// Palette index of a tile kind by name, or -1.
    int FindTile(const std::string& name) const;

    /// Builds a grid from a parsed ".map" document; every fault is logged with `where` and the
    /// row and column; any fault gives nullptr.
    static std::shared_ptr<TileGrid> FromValue(const Value& doc, const std::string& where);
};

/// Registers the ".map" loader.
void RegisterTileGridLoader();

}  // namespace engine
