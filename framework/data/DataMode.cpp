/*
 * Maps the cells of a theme row to its fields; timeLoop is optional here, yet its default of 0 is
 * refused by GameDataMgr::Init, so an empty cell still stops loading.
 */
#include "framework/data/DataMode.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataMode>> DataMode::CsvFields() {
    static constexpr std::array<CsvField<DataMode>, 6> fields{{
        CsvColumn<&DataMode::mode>("mode", CsvNeed::Required),
        CsvColumn<&DataMode::animUIPrefab>("animUIPrefab"),
        CsvColumn<&DataMode::modeName>("modeName"),
        CsvColumn<&DataMode::timeLoop>("timeLoop"),
        CsvColumn<&DataMode::charDefaultPrefab>("charDefaultPrefab"),
        CsvColumn<&DataMode::maxPartPerBeat>("maxPartPerBeat"),
    }};
    return fields;
}

}  // namespace BeatFramework
