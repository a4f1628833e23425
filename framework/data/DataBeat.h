#pragma once
// One row of the table "dataBeats": a beat, its character template and its icon.

#include <span>
#include <string>

#include "framework/data/CsvField.h"
#include "framework/data/DataEnums.h"

namespace engine {
class GameObject;
}

namespace BeatFramework {

struct DataBeat {
    std::string id;                           // key of the beat map; unique, never empty
    std::string prefabPath;                   // resource path of the character template
    std::string iconOnPath;                   // sprite path (or "sheet,name") of the beat's icon
    engine::GameObject* guyPrefab = nullptr;  // loaded from prefabPath; null when it names none
    float timeDelayPlay = 0;                  // seconds; read from the table, used by nothing
    bool isLockByAds = false;                 // never chosen by autoplay
    BeatMode modeType = BeatMode::Gym;        // the beat's theme

    /// The columns of "dataBeats"; `id` and `modeType` must be filled on every row.
    static std::span<const CsvField<DataBeat>> CsvFields();
};

}  // namespace BeatFramework
