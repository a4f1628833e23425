#pragma once
// Helpers on tile maps.

#include <vector>

namespace engine {
class Tilemap;
struct Tile;
}  // namespace engine

namespace BeatFramework {

class TilemapExtensions {
public:
    /// Every non-empty tile inside the map's bounds, row by row from the lowest y, each row from
    /// the lowest x (one entry per cell).
    static std::vector<const engine::Tile*> GetTiles(const engine::Tilemap& tilemap);
};

}  // namespace BeatFramework
