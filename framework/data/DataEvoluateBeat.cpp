/*
 * Maps the cells of a collection row to its fields; the variant columns stay separate strings
 * here, and GameDataMgr::Init later gathers the filled ones into idEvoluates.
 */
#include "framework/data/DataEvoluateBeat.h"

#include <array>

namespace BeatFramework {

std::span<const CsvField<DataEvoluateBeat>> DataEvoluateBeat::CsvFields() {
    // The size must match the entries: one entry too many does not compile, but a size set too
    // high adds blank entries whose function pointers are null.
    static constexpr std::array<CsvField<DataEvoluateBeat>, 12> fields{{
        // An empty id would read as 0 and clash with a real collection 0.
        CsvColumn<&DataEvoluateBeat::id>("id", CsvNeed::Required),
        CsvColumn<&DataEvoluateBeat::iconPath>("iconPath"),
        CsvColumn<&DataEvoluateBeat::variant_1>("variant_1"),
        CsvColumn<&DataEvoluateBeat::variant_2>("variant_2"),
        CsvColumn<&DataEvoluateBeat::variant_3>("variant_3"),
        CsvColumn<&DataEvoluateBeat::variant_4>("variant_4"),
        CsvColumn<&DataEvoluateBeat::variant_5>("variant_5"),
        CsvColumn<&DataEvoluateBeat::variant_6>("variant_6"),
        CsvColumn<&DataEvoluateBeat::variant_7>("variant_7"),
        CsvColumn<&DataEvoluateBeat::variant_8>("variant_8"),
        CsvColumn<&DataEvoluateBeat::variant_9>("variant_9"),
        CsvDerived<&DataEvoluateBeat::idEvoluates>("idEvoluates"),
    }};
    return fields;
}

}  // namespace BeatFramework
