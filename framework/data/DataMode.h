#pragma once
// One row of the table "dataMode": a theme's loop length and its templates.

#include <cstdint>
#include <span>
#include <string>

#include "framework/data/CsvField.h"
#include "framework/data/DataEnums.h"

namespace BeatFramework {

struct DataMode {
    BeatMode mode = BeatMode::Gym;  // key of the theme map; unique
    std::string animUIPrefab;       // resource path of the Audition level card's animation
    std::string modeName;           // display name; read, used by nothing
    float timeLoop = 0;             // seconds of one loop step (one bar) of the theme
    std::string charDefaultPrefab;  // resource path of the placeholder on an empty slot
    int32_t maxPartPerBeat = 0;     // Looper segments per orbit rotation

    /// The columns of "dataMode"; `mode` must be filled on every row.
    static std::span<const CsvField<DataMode>> CsvFields();
};

}  // namespace BeatFramework
