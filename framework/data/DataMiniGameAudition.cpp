/*
 * Binds the columns of an Audition level row to its fields, with the step list kept out of reach
 * of cells.
 */
#include "framework/data/DataMiniGameAudition.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataMiniGameAudition>> DataMiniGameAudition::CsvFields() {
    // CsvColumn would not compile for dataLevel, whose element type has no conversion; CsvDerived
    // throws on a non-empty cell.
    static constexpr std::array<CsvField<DataMiniGameAudition>, 5> fields{{
        CsvColumn<&DataMiniGameAudition::mode>("mode"),
        CsvColumn<&DataMiniGameAudition::difficultly>("difficultly"),
        CsvColumn<&DataMiniGameAudition::dataLevelPath>("dataLevelPath"),
        // Without the column every locked level would be free.
        CsvColumn<&DataMiniGameAudition::isLock>("isLock", CsvNeed::Column),
        CsvDerived<&DataMiniGameAudition::dataLevel>("dataLevel"),
    }};
    return fields;
}

}  // namespace BeatFramework
