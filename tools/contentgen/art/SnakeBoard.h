#pragma once
// The Snake boards' art: the tile sheet MiniGameSnake/tiles (the ground pairs, wall, obstacle
// and outside tiles of every board look, and a plain "backdrop") and the level-card icons
// MiniGameSnake/Icons, drawn from the hand-written maps as miniatures of their boards.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace contentgen::art {

/// The names of every tile of MiniGameSnake/tiles.
std::vector<std::string> SnakeTileNames();

/// MiniGameSnake/tiles.png and .sheet -> bytes.
std::map<std::string, std::vector<uint8_t>> SnakeTileFiles();

/// MiniGameSnake/Icons.png and .sheet -> bytes: sprite map_<n> for every
/// MiniGameSnake/Maps/map_<n>.map (with its .prefab) under `sourceDir`, n = 1, 2 ... up to the
/// first missing number. Throws std::runtime_error naming a map that cannot be read.
std::map<std::string, std::vector<uint8_t>> SnakeMapIconFiles(const std::string& sourceDir);

}  // namespace contentgen::art
