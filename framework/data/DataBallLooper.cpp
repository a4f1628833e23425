/*
 * Maps the cells of a ball row to its fields; an empty lockType cell leaves the ball Free and an
 * empty para cell leaves 0, as neither is required.
 */
#include "framework/data/DataBallLooper.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataBallLooper>> DataBallLooper::CsvFields() {
    static constexpr std::array<CsvField<DataBallLooper>, 5> fields{{
        CsvColumn<&DataBallLooper::id>("id", CsvNeed::Required),
        CsvColumn<&DataBallLooper::prefabPath>("prefabPath"),
        CsvColumn<&DataBallLooper::iconPath>("iconPath"),
        CsvColumn<&DataBallLooper::lockType>("lockType"),
        CsvColumn<&DataBallLooper::para>("para"),
    }};
    return fields;
}

}  // namespace BeatFramework
