#pragma once
// One step of an Audition level (a row of the level file named by dataLevelPath).

#include <cstdint>
#include <span>
#include <string>

#include "framework/data/CsvField.h"

namespace BeatFramework {

struct DataLevelAudition {
    std::string idBeat;        // the beat that joins the band when the step is passed
    float timePerNode = 0;     // seconds allowed per arrow
    int32_t maxNode = 0;       // arrows to enter in the step (at most 14)
    int32_t maxWrongNode = 0;  // wrong entries allowed in the step

    /// The columns of a level file.
    static std::span<const CsvField<DataLevelAudition>> CsvFields();
};

}  // namespace BeatFramework
