#pragma once
// The tile map module.

namespace engine {

/// Registers "Tilemap" and "TilemapRenderer" and the ".map" loader.
void RegisterTilemapTypes();

}  // namespace engine
