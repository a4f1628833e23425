/*
 * Maps the cells of a Snake level row to its fields; no column is required, so an empty speed cell
 * loads as 0 and an empty isLock cell as false.
 */
#include "framework/data/DataLevelSnake.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataLevelSnake>> DataLevelSnake::CsvFields() {
    static constexpr std::array<CsvField<DataLevelSnake>, 5> fields{{
        CsvColumn<&DataLevelSnake::iconMapPath>("iconMapPath"),
        CsvColumn<&DataLevelSnake::prefabPath>("prefabPath"),
        CsvColumn<&DataLevelSnake::speedStart>("speedStart"),
        CsvColumn<&DataLevelSnake::deltaSpeedUp>("deltaSpeedUp"),
        CsvColumn<&DataLevelSnake::isLock>("isLock"),
    }};
    return fields;
}

}  // namespace BeatFramework
