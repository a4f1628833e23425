#include "framework/data/GameDataMgr.h"

#include <array>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "framework/data/CSVSerializer.h"
#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

namespace BeatFramework {
namespace {

// The records of one table with the line of every row, for messages about a row.
template <class T>
struct Table {
    std::string name;
    std::vector<T> rows;
    std::vector<int> lines;  // lines[0] is the header's line, lines[i + 1] that of rows[i]

    CsvError Error(size_t index, std::string_view column, std::string_view what) const {
        return CsvError::At(name, static_cast<int>(index + 1),
                            CSVSerializer::LineOf(lines, index + 1), column, what);
    }
    // A table that the game cannot do without has no rows: an error at its header.
    void RequireRows(std::string_view what) const {
        if (rows.empty())
            throw CsvError::At(name, 0, CSVSerializer::LineOf(lines, 0), "",
                               fmt::format("the table has no rows; the game needs {0}", what));
    }
};

template <class T>
Table<T> ParseTable(std::string name, std::string_view text) {
    Table<T> table{std::move(name), {}, {}};
    table.rows = CSVSerializer::Deserialize<T>(text, table.name, table.lines);
    return table;
}

template <class T>
Table<T> ReadTable(GameDataSource& source, std::string_view name) {
    return ParseTable<T>(std::string(name), source.LoadTextFile(name));
}

// Adds a row under its key; a key that an earlier row holds stops loading.
template <class T, class K, class V>
void AddUnique(OrderedMap<K, V>& map, const Table<T>& table, size_t index, std::string_view column,
               const K& key, std::string_view keyText, V value) {
    // The position in the map doubles as the row index, because rows are added in file order to a
    // map that starts empty and a duplicate stops the load. A key found at position 2 was
    // therefore given by row 3.
    const long earlier = map.IndexOf(key);
    if (earlier >= 0)
        throw table.Error(index, column,
                          fmt::format("'{0}' repeats the key of row {1}", keyText, earlier + 1));
    map.TryAdd(key, std::move(value));
}

// A period of the table in seconds: below engine::Time::kMinPeriodSeconds (or not a number)
// it stops loading, naming the cell.
template <class T>
void CheckPeriod(const Table<T>& table, size_t index, std::string_view column, float seconds,
                 std::string_view what) {
    if (engine::Time::IsRepeatablePeriod(seconds)) return;
    throw table.Error(index, column,
                      fmt::format("{0} must be at least {1} seconds, not {2}", what,
                                  engine::Time::kMinPeriodSeconds, seconds));
}

// Looper segments per orbit rotation. A rotation longer than any beat's clips only repeats
// them; the ceiling leaves room for long rotations and refuses a slip such as 2000000000.
constexpr int32_t kMaxPartPerBeat = 64;
// Snake speeds in cells per second: the head moves at least once in ten seconds and at most
// once per frame at 60 frames per second.
constexpr float kMinSnakeSpeed = 0.1f;
constexpr float kMaxSnakeSpeed = 60.f;
static_assert(1.0 / kMaxSnakeSpeed >= engine::Time::kMinPeriodSeconds,
              "the fastest snake's move timer must be one the engine repeats");

// The column name is paired with the field so that a bad lap count can be reported under its
// column; the array order sets the order of the level's lists.
constexpr std::array<std::pair<std::string_view, std::string DataLevelLooper::*>, 9> kLooperCells{{
    {"beat1", &DataLevelLooper::beat1},
    {"beat2", &DataLevelLooper::beat2},
    {"beat3", &DataLevelLooper::beat3},
    {"beat4", &DataLevelLooper::beat4},
    {"beat5", &DataLevelLooper::beat5},
    {"beat6", &DataLevelLooper::beat6},
    {"beat7", &DataLevelLooper::beat7},
    {"beat8", &DataLevelLooper::beat8},
    {"beat9", &DataLevelLooper::beat9},
}};

// The order here becomes the order of idEvoluates.
constexpr std::array<std::string DataEvoluateBeat::*, 9> kVariants{
    &DataEvoluateBeat::variant_1, &DataEvoluateBeat::variant_2, &DataEvoluateBeat::variant_3,
    &DataEvoluateBeat::variant_4, &DataEvoluateBeat::variant_5, &DataEvoluateBeat::variant_6,
    &DataEvoluateBeat::variant_7, &DataEvoluateBeat::variant_8, &DataEvoluateBeat::variant_9,
};

// Splits the Looper cell "id" or "id|laps" (further pieces ignored) into the level's lists.
void SplitLooperCell(DataLevelLooper& level, const std::string& cell,
                     const Table<DataLevelLooper>& table, size_t index, std::string_view column) {
    const size_t bar = cell.find('|');
    // Without a bar, `bar` is npos and the whole cell is the id. From here each path adds one lap
    // count or throws, which keeps both lists the same length.
    level.listBeats.push_back(cell.substr(0, bar));
    if (bar == std::string::npos) {
        level.mutipleTimeLoops.push_back(1);
        return;
    }
    const size_t next = cell.find('|', bar + 1);
    // For "b7|2|x" bar is 2 and next is 4, so the length is 4 - 2 - 1 = 1 and laps is "2". With no
    // second bar the rest of the cell is taken.
    const std::string_view laps = std::string_view(cell).substr(
        bar + 1, next == std::string::npos ? std::string_view::npos : next - bar - 1);
    int32_t count = 0;
    try {
        count = CsvConvert::ToInt32(laps);
    } catch (const CsvCellError& e) {
        // The conversion error knows only the cell, so it is rethrown with the row, line and
        // column added.
        throw table.Error(index, column, fmt::format("lap count in '{0}': {1}", cell, e.what()));
    }
    // A lap count below 1 gives a ball a lap time of zero or less.
    if (count < 1)
        throw table.Error(index, column,
                          fmt::format("lap count in '{0}' must be at least 1", cell));
    level.mutipleTimeLoops.push_back(count);
}

// Every step of an Audition level names a beat of "dataBeats" (the one that joins the band
// when the step is passed) and asks for at least one arrow, each with time to enter it.
void CheckAuditionSteps(const Table<DataLevelAudition>& steps,
                        const OrderedMap<std::string, DataBeat>& beats) {
    for (size_t i = 0; i < steps.rows.size(); ++i) {
        const DataLevelAudition& step = steps.rows[i];
        if (step.idBeat.empty())
            throw steps.Error(i, "idBeat", "empty; every step names the beat that joins the band");
        if (!beats.ContainsKey(step.idBeat))
            throw steps.Error(i, "idBeat",
                              fmt::format("'{0}' is not a beat of dataBeats", step.idBeat));
        if (!(step.timePerNode > 0.f))
            throw steps.Error(i, "timePerNode",
                              fmt::format("the time per arrow must be above 0 seconds, not {0}",
                                          step.timePerNode));
        if (step.maxNode < 1)
            throw steps.Error(i, "maxNode",
                              fmt::format("a step has at least 1 arrow, not {0}", step.maxNode));
    }
}

}  // namespace

// Loading runs inside the constructor, so an exception from Init leaves no half-filled GameDataMgr
// behind.
GameDataMgr::GameDataMgr(GameMgr* root, GameDataSource& source) : gameMgr(root) {
    Init(source);
}

void GameDataMgr::Init(GameDataSource& source) {
    // Beats: every character template is loaded now, not on first use.
    {
        Table<DataBeat> beats = ReadTable<DataBeat>(source, "dataBeats");
        beats.RequireRows("the beats of every theme");
        size_t missingTemplates = 0;
        for (size_t i = 0; i < beats.rows.size(); ++i) {
            DataBeat& beat = beats.rows[i];
            beat.guyPrefab = source.LoadTemplate(beat.prefabPath);
            if (!beat.guyPrefab) {
                // Not an error here: the slot that spawns the beat fails later.
                if (missingTemplates++ == 0)
                    engine::Log::Warning("dataBeats row {0}: prefabPath '{1}' names no template",
                                         i + 1, beat.prefabPath);
            }
            AddUnique(dictDataBeat, beats, i, "id", beat.id, beat.id, beat);
            if (!dictModePlayBeats.ContainsKey(beat.modeType))
                dictModePlayBeats.TryAdd(beat.modeType, {});
            dictModePlayBeats.At(beat.modeType).push_back(beat.id);
        }
        if (missingTemplates > 1)
            engine::Log::Warning("dataBeats: {0} of {1} beats name no template", missingTemplates,
                                 beats.rows.size());
    }

    {
        Table<DataMode> modes = ReadTable<DataMode>(source, "dataMode");
        modes.RequireRows("a row for every theme");
        for (size_t i = 0; i < modes.rows.size(); ++i) {
            const DataMode& mode = modes.rows[i];
            const std::string name = EnumName(mode.mode);
            engine::Log::Debug("{0}", name);
            // The theme's loop clock, its Clicker clips and its Looper segments all repeat at
            // this period: at zero or less none of them would ever play, and under the shortest
            // period a frame honours they would fire in every frame.
            CheckPeriod(modes, i, "timeLoop", mode.timeLoop,
                        fmt::format("the step length of {0}", name));
            if (mode.maxPartPerBeat < 1 || mode.maxPartPerBeat > kMaxPartPerBeat)
                throw modes.Error(i, "maxPartPerBeat",
                                  fmt::format("a Looper rotation of {0} has 1 to {1} segments, "
                                              "not {2}",
                                              name, kMaxPartPerBeat, mode.maxPartPerBeat));
            AddUnique(dictDataMode, modes, i, "mode", mode.mode, name, mode);
        }
    }

    {
        Table<DataMiniGameAudition> levels =
            ReadTable<DataMiniGameAudition>(source, "dataAudition");
        dataAuditionMode = std::move(levels.rows);
        for (size_t i = 0; i < dataAuditionMode.size(); ++i) {
            DataMiniGameAudition& level = dataAuditionMode[i];
            const std::string text = source.LoadTextFile(level.dataLevelPath);
            if (text.empty())
                throw levels.Error(
                    i, "dataLevelPath",
                    fmt::format("level file '{0}' is missing or empty", level.dataLevelPath));
            Table<DataLevelAudition> steps =
                ParseTable<DataLevelAudition>(level.dataLevelPath, text);
            CheckAuditionSteps(steps, dictDataBeat);
            level.dataLevel = std::move(steps.rows);
        }
    }

    {
        Table<DataBackground> bgs = ReadTable<DataBackground>(source, "dataBackground");
        for (size_t i = 0; i < bgs.rows.size(); ++i)
            AddUnique(dictDataBgs, bgs, i, "type", bgs.rows[i].type, EnumName(bgs.rows[i].type),
                      bgs.rows[i]);
    }

    {
        Table<DataLevelSnake> maps = ReadTable<DataLevelSnake>(source, "dataMapSnake");
        for (size_t i = 0; i < maps.rows.size(); ++i) {
            const float speed = maps.rows[i].speedStart;
            if (!(speed >= kMinSnakeSpeed && speed <= kMaxSnakeSpeed))
                throw maps.Error(i, "speedStart",
                                 fmt::format("the snake starts at {0} to {1} cells per second, "
                                             "not {2}",
                                             kMinSnakeSpeed, kMaxSnakeSpeed, speed));
        }
        dataLevelsSnake = std::move(maps.rows);
    }

    {
        Table<DataEvoluateBeat> collections =
            ReadTable<DataEvoluateBeat>(source, "dataBeatEvoluate");
        for (size_t i = 0; i < collections.rows.size(); ++i) {
            DataEvoluateBeat& c = collections.rows[i];
            for (std::string DataEvoluateBeat::*variant : kVariants)
                if (!(c.*variant).empty()) c.idEvoluates.push_back(c.*variant);
            AddUnique(dataMiniGameClick, collections, i, "id", c.id, std::to_string(c.id), c);
        }
    }

    {
        Table<DataLevelLooper> levels = ReadTable<DataLevelLooper>(source, "dataLevelLooper");
        for (size_t i = 0; i < levels.rows.size(); ++i) {
            DataLevelLooper& level = levels.rows[i];
            // Every lap of the level's balls is a whole number of this unit.
            CheckPeriod(levels, i, "timeLoop", level.timeLoop,
                        fmt::format("the lap time of level {0}", i + 1));
            level.listBeats.clear();
            level.mutipleTimeLoops.clear();
            for (const auto& [column, cell] : kLooperCells)
                if (!(level.*cell).empty()) SplitLooperCell(level, level.*cell, levels, i, column);
        }
        dataLevelsLooper = std::move(levels.rows);
    }

    {
        Table<DataBallLooper> balls = ReadTable<DataBallLooper>(source, "dataBallLooper");
        for (size_t i = 0; i < balls.rows.size(); ++i)
            AddUnique(dictDataBalls, balls, i, "id", balls.rows[i].id, balls.rows[i].id,
                      balls.rows[i]);
    }
}

// Asks selectedTheme on every call, so the result follows a change of theme.
float GameDataMgr::GetTimeLoopMode() const {
    ENGINE_ASSERT(selectedTheme, "GameDataMgr::selectedTheme is not wired to the selected theme");
    return GetTimeLoopMode(selectedTheme());
}

float GameDataMgr::GetTimeLoopMode(BeatMode mode) const {
    const DataMode* row = dictDataMode.Find(mode);
    // Init does not check that the themes named by beats or Audition levels have a dataMode row,
    // so such a gap shows up here, as std::out_of_range and not as a CsvError.
    if (!row)
        throw std::out_of_range(
            fmt::format("dataMode has no row for the theme {0}", EnumName(mode)));
    return row->timeLoop;
}

}  // namespace BeatFramework
