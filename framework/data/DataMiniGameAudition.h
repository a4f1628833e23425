#pragma once
// One row of the table "dataAudition": an Audition level, its theme and its step table.

#include <span>
#include <string>
#include <vector>

#include "framework/data/CsvField.h"
#include "framework/data/DataEnums.h"
#include "framework/data/DataLevelAudition.h"

namespace BeatFramework {

struct DataMiniGameAudition {
    BeatMode mode = BeatMode::Gym;                // theme whose beats the level uses
    Difficultly difficultly = Difficultly::Easy;  // difficulty marker of the level card
    std::string dataLevelPath;                    // resource name of the level's step table
    bool isLock = false;                          // played only after a rewarded video
    std::vector<DataLevelAudition> dataLevel;     // the steps, in file order (filled at load)

    /// The columns of "dataAudition".
    static std::span<const CsvField<DataMiniGameAudition>> CsvFields();
};

}  // namespace BeatFramework
