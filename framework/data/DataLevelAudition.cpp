/*
 * Maps the cells of a step row to its fields; no column is required, so an empty maxNode or
 * timePerNode cell loads as 0 without an error.
 */
#include "framework/data/DataLevelAudition.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataLevelAudition>> DataLevelAudition::CsvFields() {
    static constexpr std::array<CsvField<DataLevelAudition>, 4> fields{{
        CsvColumn<&DataLevelAudition::idBeat>("idBeat"),
        CsvColumn<&DataLevelAudition::timePerNode>("timePerNode"),
        CsvColumn<&DataLevelAudition::maxNode>("maxNode"),
        CsvColumn<&DataLevelAudition::maxWrongNode>("maxWrongNode"),
    }};
    return fields;
}

}  // namespace BeatFramework
