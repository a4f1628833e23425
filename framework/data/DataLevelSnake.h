#pragma once
// One row of the table "dataMapSnake": a Snake level (its row index is the level index).

#include <span>
#include <string>

#include "framework/data/CsvField.h"

namespace BeatFramework {

struct DataLevelSnake {
    std::string iconMapPath;  // sprite path of the level card
    std::string prefabPath;   // resource path of the map template (holds the tile map)
    float speedStart = 0;     // moves per second at the start
    float deltaSpeedUp = 0;   // moves per second added after every 20 moves
    bool isLock = false;      // the card shows its lock

    /// The columns of "dataMapSnake".
    static std::span<const CsvField<DataLevelSnake>> CsvFields();
};

}  // namespace BeatFramework
