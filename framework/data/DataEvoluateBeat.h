#pragma once
// One row of the table "dataBeatEvoluate": a Clicker collection and its variants.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/data/CsvField.h"

namespace BeatFramework {

struct DataEvoluateBeat {
    int32_t id = 0;         // key of the Clicker map; unique
    std::string iconPath;   // sprite path of the collection in the chooser
    std::string variant_1;  // beat ids of the variants; empty cells allowed
    std::string variant_2;
    std::string variant_3;
    std::string variant_4;
    std::string variant_5;
    std::string variant_6;
    std::string variant_7;
    std::string variant_8;
    std::string variant_9;
    std::vector<std::string> idEvoluates;  // the non-empty variants in column order (at load)

    /// The columns of "dataBeatEvoluate"; `id` must be filled on every row.
    static std::span<const CsvField<DataEvoluateBeat>> CsvFields();
};

}  // namespace BeatFramework
