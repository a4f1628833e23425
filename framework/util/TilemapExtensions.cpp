/*
 * Collects a map's tiles by looking up each cell of its bounds.
 */
#include "framework/util/TilemapExtensions.h"

#include "platform/engine/tilemap/Tilemap.h"

namespace BeatFramework {

std::vector<const engine::Tile*> TilemapExtensions::GetTiles(const engine::Tilemap& tilemap) {
    std::vector<const engine::Tile*> tiles;
    const engine::BoundsInt b = tilemap.cellBounds();
    // The maxima are exclusive: x from -2 to 1 visits -2, -1 and 0.
    for (int y = b.yMin(); y < b.yMax(); ++y)
        for (int x = b.xMin(); x < b.xMax(); ++x)
            if (const engine::Tile* t = tilemap.GetTile(x, y)) tiles.push_back(t);
    return tiles;
}

}  // namespace BeatFramework
