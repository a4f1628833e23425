#pragma once
// One row of the table "dataBallLooper": a Looper ball and how it is unlocked.

#include <cstdint>
#include <span>
#include <string>

#include "framework/data/CsvField.h"
#include "framework/data/DataEnums.h"

namespace BeatFramework {

struct DataBallLooper {
    std::string id;          // key of the ball map; unique, never empty ("basic" must exist)
    std::string prefabPath;  // resource path of the ball template
    std::string iconPath;    // sprite path of the ball in the chooser
    LockItemType lockType = LockItemType::Free;  // how the ball is unlocked
    int32_t para = 0;  // for Level: the Looper level number that unlocks the ball

    /// The columns of "dataBallLooper"; `id` must be filled on every row.
    static std::span<const CsvField<DataBallLooper>> CsvFields();
};

}  // namespace BeatFramework
