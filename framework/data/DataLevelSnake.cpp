/*
 * Binds the columns of a Snake level row to its fields; an empty cell keeps the field's default.
 */
#include "framework/data/DataLevelSnake.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataLevelSnake>> DataLevelSnake::CsvFields() {
    // Keep the count equal to the entries: a larger one still compiles, leaving entries with a
    // null setter.
    static constexpr std::array<CsvField<DataLevelSnake>, 5> fields{{
        CsvColumn<&DataLevelSnake::iconMapPath>("iconMapPath"),
        CsvColumn<&DataLevelSnake::prefabPath>("prefabPath"),
        CsvColumn<&DataLevelSnake::speedStart>("speedStart"),
        CsvColumn<&DataLevelSnake::deltaSpeedUp>("deltaSpeedUp"),
        // Without the column every locked map would be free.
        CsvColumn<&DataLevelSnake::isLock>("isLock", CsvNeed::Column),
    }};
    return fields;
}

}  // namespace BeatFramework
