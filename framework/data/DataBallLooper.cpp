/*
 * Binds column names to the fields of a Looper ball row and marks what a table must supply.
 */
#include "framework/data/DataBallLooper.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataBallLooper>> DataBallLooper::CsvFields() {
    // Static storage is required: the returned span only points at this array, so a local one
    // would dangle.
    static constexpr std::array<CsvField<DataBallLooper>, 5> fields{{
        CsvColumn<&DataBallLooper::id>("id", CsvNeed::Required),
        CsvColumn<&DataBallLooper::prefabPath>("prefabPath"),
        CsvColumn<&DataBallLooper::iconPath>("iconPath"),
        // Without the column every ball would be free.
        CsvColumn<&DataBallLooper::lockType>("lockType", CsvNeed::Column),
        CsvColumn<&DataBallLooper::para>("para"),
    }};
    return fields;
}

}  // namespace BeatFramework
