#pragma once
// One row of the table "dataBackground": a stage background and its picker icon.

#include <span>
#include <string>

#include "framework/data/CsvField.h"
#include "framework/data/DataEnums.h"

namespace BeatFramework {

struct DataBackground {
    BackgroundType type = BackgroundType::Cemetery;  // key of the background map; unique
    std::string iconPath;                            // sprite path of the picker item
    PriceType price = PriceType::Free;               // price column (no effect on availability)

    /// The columns of "dataBackground"; `type` must be filled on every row.
    static std::span<const CsvField<DataBackground>> CsvFields();
};

}  // namespace BeatFramework
