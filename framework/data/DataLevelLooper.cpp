/*
 * Maps the cells of a Looper level row to its fields; the beat cells are stored as raw text, and
 * GameDataMgr::Init splits them once the whole table is read.
 */
#include "framework/data/DataLevelLooper.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataLevelLooper>> DataLevelLooper::CsvFields() {
    // The two lists are declared as derived, so a column carrying their name may exist but raises
    // an error as soon as one of its cells is filled.
    static constexpr std::array<CsvField<DataLevelLooper>, 14> fields{{
        CsvColumn<&DataLevelLooper::timeLoop>("timeLoop"),
        CsvColumn<&DataLevelLooper::prefabPath>("prefabPath"),
        CsvColumn<&DataLevelLooper::iconPath>("iconPath"),
        CsvColumn<&DataLevelLooper::beat1>("beat1"),
        CsvColumn<&DataLevelLooper::beat2>("beat2"),
        CsvColumn<&DataLevelLooper::beat3>("beat3"),
        CsvColumn<&DataLevelLooper::beat4>("beat4"),
        CsvColumn<&DataLevelLooper::beat5>("beat5"),
        CsvColumn<&DataLevelLooper::beat6>("beat6"),
        CsvColumn<&DataLevelLooper::beat7>("beat7"),
        CsvColumn<&DataLevelLooper::beat8>("beat8"),
        CsvColumn<&DataLevelLooper::beat9>("beat9"),
        CsvDerived<&DataLevelLooper::listBeats>("listBeats"),
        CsvDerived<&DataLevelLooper::mutipleTimeLoops>("mutipleTimeLoops"),
    }};
    return fields;
}

}  // namespace BeatFramework
