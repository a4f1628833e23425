#pragma once
// One row of the table "dataLevelLooper": a Looper level (its row index is the level index).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/data/CsvField.h"

namespace BeatFramework {

struct DataLevelLooper {
    float timeLoop = 0;      // seconds; the lap time unit of the level's balls
    std::string prefabPath;  // resource path of the level template holding the orbits
    std::string iconPath;    // sprite path of the level card
    std::string beat1;       // one per orbit: "id" or "id|laps"; empty cells allowed
    std::string beat2;
    std::string beat3;
    std::string beat4;
    std::string beat5;
    std::string beat6;
    std::string beat7;
    std::string beat8;
    std::string beat9;
    std::vector<std::string> listBeats;     // beat id of each non-empty cell (at load)
    std::vector<int32_t> mutipleTimeLoops;  // lap count of each of those cells, 1 when none

    /// The columns of "dataLevelLooper".
    static std::span<const CsvField<DataLevelLooper>> CsvFields();
};

}  // namespace BeatFramework
