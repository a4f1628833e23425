#pragma once
// Helpers on tile maps.

#include <vector>

#include "platform/engine/tilemap/Tilemap.h"

namespace BeatFramework {

class TilemapExtensions {
public:
    /// Every non-empty tile of kind `T` (Tile or a kind derived from it) inside the map's
    /// bounds, row by row from the lowest y, each row from the lowest x: one entry per cell.
    /// Tiles of other kinds are left out.
    template <class T = engine::Tile>
    static std::vector<const T*> GetTiles(const engine::Tilemap& tilemap) {
        std::vector<const T*> tiles;
        const engine::BoundsInt b = tilemap.cellBounds();
        for (int y = b.yMin(); y < b.yMax(); ++y)
            for (int x = b.xMin(); x < b.xMax(); ++x)
                if (const T* t = dynamic_cast<const T*>(tilemap.GetTile(x, y))) tiles.push_back(t);
        return tiles;
    }
};

}  // namespace BeatFramework
