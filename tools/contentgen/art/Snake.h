#pragma once
// The Snake minigame's art: the snake (its head and body for each direction, and the dizzy
// head of the failure popup) and the food bubble in MiniGameSnake/SnakeParts, the board tiles
// and the level-card icons (SnakeBoard.h).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace contentgen::art {

/// The names of every sprite of MiniGameSnake/SnakeParts.
std::vector<std::string> SnakePartNames();

/// MiniGameSnake/SnakeParts, MiniGameSnake/tiles and, from the maps under `sourceDir` (none
/// when it is empty), MiniGameSnake/Icons -> bytes.
std::map<std::string, std::vector<uint8_t>> SnakeFiles(const std::string& sourceDir);

}  // namespace contentgen::art
