#pragma once
// The game's data tables, read once at start-up and kept for the life of the process: beats,
// themes, Audition levels with their step files, backgrounds, Snake maps, Clicker collections,
// Looper levels and balls. Every map enumerates in table order. A table that cannot be read
// throws CsvError (table, row, column, what was expected) out of the constructor.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/data/DataBackground.h"
#include "framework/data/DataBallLooper.h"
#include "framework/data/DataBeat.h"
#include "framework/data/DataEnums.h"
#include "framework/data/DataEvoluateBeat.h"
#include "framework/data/DataLevelLooper.h"
#include "framework/data/DataLevelSnake.h"
#include "framework/data/DataMiniGameAudition.h"
#include "framework/data/DataMode.h"
#include "framework/data/GameDataSource.h"
#include "framework/data/OrderedMap.h"

namespace BeatFramework {

class GameMgr;

class GameDataMgr {
public:
    /// Reads every table through `source` (used during the constructor only). Throws CsvError
    /// on the first table that is missing, empty or malformed, on a repeated key, on beats or
    /// themes with a header only, and on a value that no level can play (the rules are in
    /// docs/CONTENT.md, "What the tables must hold").
    GameDataMgr(GameMgr* gameMgr, GameDataSource& source);

    /// Seconds of one loop step of the selected theme (see selectedTheme). Throws
    /// std::out_of_range when that theme has no row in "dataMode".
    float GetTimeLoopMode() const;
    /// Seconds of one loop step of `mode`; std::out_of_range when it has no row.
    float GetTimeLoopMode(BeatMode mode) const;

    GameMgr* gameMgr = nullptr;
    OrderedMap<std::string, DataBeat> dictDataBeat;                    // by id
    OrderedMap<BeatMode, std::vector<std::string>> dictModePlayBeats;  // theme -> beat ids
    OrderedMap<BeatMode, DataMode> dictDataMode;                       // by mode
    std::vector<DataMiniGameAudition> dataAuditionMode;                // Audition levels
    OrderedMap<BackgroundType, DataBackground> dictDataBgs;            // by type
    std::vector<DataLevelSnake> dataLevelsSnake;                       // Snake levels
    OrderedMap<int32_t, DataEvoluateBeat> dataMiniGameClick;           // Clicker, by id
    std::vector<DataLevelLooper> dataLevelsLooper;                     // Looper levels
    OrderedMap<std::string, DataBallLooper> dictDataBalls;             // Looper balls, by id

    /// The theme in play, read by GetTimeLoopMode(); the root points it at
    /// GeneralVariables.beatModeSelected. Calling GetTimeLoopMode() while unset is an assert.
    std::function<BeatMode()> selectedTheme;

private:
    void Init(GameDataSource& source);
};

}  // namespace BeatFramework
