/*
 * Describes the columns of a background row in a static constexpr array, so the returned span
 * stays valid after the call.
 */
#include "framework/data/DataBackground.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataBackground>> DataBackground::CsvFields() {
    static constexpr std::array<CsvField<DataBackground>, 3> fields{{
        CsvColumn<&DataBackground::type>("type", CsvNeed::Required),
        CsvColumn<&DataBackground::iconPath>("iconPath"),
        CsvColumn<&DataBackground::price>("price"),
    }};
    return fields;
}

}  // namespace BeatFramework
