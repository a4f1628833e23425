#include "framework/data/DataBeat.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataBeat>> DataBeat::CsvFields() {
    static constexpr std::array<CsvField<DataBeat>, 7> fields{{
        CsvColumn<&DataBeat::id>("id", CsvNeed::Required),
        // Without the column no beat has a character to put on a slot.
        CsvColumn<&DataBeat::prefabPath>("prefabPath", CsvNeed::Column),
        CsvColumn<&DataBeat::iconOnPath>("iconOnPath"),
        CsvDerived<&DataBeat::guyPrefab>("guyPrefab"),
        CsvColumn<&DataBeat::timeDelayPlay>("timeDelayPlay"),
        CsvColumn<&DataBeat::isLockByAds>("isLockByAds"),
        // The theme keys dictModePlayBeats: an empty cell must not file the beat under Gym.
        CsvColumn<&DataBeat::modeType>("modeType", CsvNeed::Required),
    }};
    return fields;
}

}  // namespace BeatFramework
