// GameDataMgr: the tables read at start-up, their derived fields, their order and their
// failures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/CsvError.h"
#include "framework/data/GameDataMgr.h"
#include "support/CaseName.h"

namespace {

using BeatFramework::GameDataMgr;
using testing::ElementsAre;
using testing::HasSubstr;

// Tables in memory; every table starts valid and nearly empty, a test replaces what it needs.
class MemorySource : public BeatFramework::GameDataSource {
public:
    // Keyed by the path that GameDataMgr asks for. dataBeats and dataMode hold one row each
    // because loading refuses them with a header only; the other tables may be empty. The beat
    // gym_01 is also the one that the Audition step tests refer to. The transparent std::less<>
    // lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> texts{
        {"dataBeats",
         "id,prefabPath,iconOnPath,timeDelayPlay,isLockByAds,modeType\n"
         "gym_01,Beats/Gym/gym_01,\"Icons/Beats/Gym,gym_01\",0,false,Gym\n"},
        {"dataMode", "mode,modeName,timeLoop,maxPartPerBeat\nGym,Gym,1.875,8\n"},
        {"dataAudition", "mode,difficultly,dataLevelPath,isLock\n"},
        {"dataBackground", "type,iconPath,price\n"},
        {"dataMapSnake", "iconMapPath,prefabPath,speedStart,deltaSpeedUp,isLock\n"},
        {"dataBeatEvoluate", "id,iconPath,variant_1\n"},
        {"dataLevelLooper", "timeLoop,prefabPath,iconPath,beat1\n"},
        {"dataBallLooper", "id,prefabPath,iconPath,lockType,para\n"},
    };
    // The pointers are handed out as they are and not owned here; a test that adds one keeps its
    // target alive.
    std::map<std::string, engine::GameObject*, std::less<>> templates;
    // Paths in the order of the requests, including those for which no template exists.
    std::vector<std::string> templateLoads;

    std::string LoadTextFile(std::string_view path) override {
        auto it = texts.find(path);
        // An unknown path gives an empty text, so a missing file and an empty one look the same to
        // the loader.
        return it == texts.end() ? "" : it->second;
    }
    engine::GameObject* LoadTemplate(std::string_view path) override {
        // Recorded before the lookup, so that a request that ends in null is still seen by the
        // test.
        templateLoads.emplace_back(path);
        auto it = templates.find(path);
        return it == templates.end() ? nullptr : it->second;
    }
};

std::string LoadError(MemorySource& source) {
    try {
        // Constructing the manager does all the loading, so the object isn't needed further:
        // either the constructor throws a CsvError or the tables were accepted.
        GameDataMgr data(nullptr, source);
    } catch (const CsvError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(GameDataMgr, LooperCellsSplitIntoBeatsAndLapCounts) {
    MemorySource source;
    // In row 1 the cells a, b|3 and c|3|5 are separated by gaps. Gaps are skipped, a cell without
    // a bar counts 1 lap, and whatever follows a second bar is ignored, which gives the counts 1,
    // 3, 3. In row 2 the quote opens in mid-cell, so the last cell reads "e| 2" and its count is
    // 2.
    source.texts["dataLevelLooper"] =
        "timeLoop,prefabPath,iconPath,beat1,beat2,beat3,beat4,beat5,beat6,beat7,beat8,beat9\n"
        "2.0,L/1,\"I,1\",a,b|3,,,c|3|5,,,,\n"
        "1.5,L/2,\"I,2\",,, d | 4 ,,,,,,e|\" 2\"\n";
    GameDataMgr data(nullptr, source);
    ASSERT_EQ(data.dataLevelsLooper.size(), 2u);
    // The two lists run in parallel: entry i of one belongs to entry i of the other, so a skipped
    // cell must be missing from both.
    EXPECT_THAT(data.dataLevelsLooper[0].listBeats, ElementsAre("a", "b", "c"));
    EXPECT_THAT(data.dataLevelsLooper[0].mutipleTimeLoops, ElementsAre(1, 3, 3));
    EXPECT_FLOAT_EQ(data.dataLevelsLooper[0].timeLoop, 2.0f);
    // Ids are taken as written (blanks included); the count allows blanks around it.
    EXPECT_THAT(data.dataLevelsLooper[1].listBeats, ElementsAre(" d ", "e"));
    EXPECT_THAT(data.dataLevelsLooper[1].mutipleTimeLoops, ElementsAre(4, 2));
}

TEST(GameDataMgr, LooperLapCountsThatAreNoPositiveIntegerStopLoading) {
    const char* header = "timeLoop,beat1,beat2\n";
    // Each entry pairs the rows under the header with a part of the expected message. A bar with
    // nothing after it is an error, not the default of 1, and "1.5" fails as no integer, whereas 0
    // and -2 are integers and fail the lower limit.
    const std::pair<const char*, const char*> cases[] = {
        {"1,a,b|x\n",
         "dataLevelLooper row 1 (line 2), column beat2: lap count in 'b|x': 'x' is not an integer"},
        {"1,a|\n", "column beat1: lap count in 'a|': '' is not an integer"},
        {"1,a|1.5\n", "'1.5' is not an integer"},
        {"1,a|0\n", "column beat1: lap count in 'a|0' must be at least 1"},
        {"1,a|-2\n", "must be at least 1"},
    };
    for (const auto& [row, message] : cases) {
        // A new source for each case, so that one broken table can't carry over into the next.
        MemorySource source;
        source.texts["dataLevelLooper"] = std::string(header) + row;
        EXPECT_THAT(LoadError(source), HasSubstr(message)) << row;
    }
}

TEST(GameDataMgr, PeriodsUnderTheShortestTimerPeriodStopLoadingNamingTheCell) {
    // Under 10 ms the loop clock or a ball's laps would fire in every frame.
    for (const char* length : {"0", "-1.875", "1e-30", "0.0099"}) {
        // Both halves of the loop body use the same length, so the trace tells which value a
        // failure belongs to.
        SCOPED_TRACE(length);
        MemorySource theme;
        // The bad row comes second, after a valid one, so the message has to find its row and line
        // and name Baby rather than the first theme.
        theme.texts["dataMode"] =
            std::string("mode,modeName,timeLoop,maxPartPerBeat\nGym,Gym,1.875,8\nBaby,Baby,") +
            length + ",8\n";
        // The expected text stops before the offending number, because how a float is printed
        // differs from case to case.
        EXPECT_THAT(LoadError(theme),
                    HasSubstr("dataMode row 2 (line 3), column timeLoop: the step length of Baby "
                              "must be at least 0.01 seconds, not "));
        MemorySource level;
        level.texts["dataLevelLooper"] =
            std::string("timeLoop,prefabPath,iconPath,beat1\n2,L/1,\"I,1\",a\n") + length +
            ",L/2,\"I,2\",b\n";
        // Looper levels have no name of their own, so the message identifies them by position,
        // counted from 1.
        EXPECT_THAT(LoadError(level),
                    HasSubstr("dataLevelLooper row 2 (line 3), column timeLoop: the lap time of "
                              "level 2 must be at least 0.01 seconds"));
    }
    // The limit itself is allowed. The float nearest to 0.01 is about 0.0099999998, so comparing
    // the value read with the double 0.01 would wrongly refuse these two cells.
    MemorySource shortest;
    shortest.texts["dataMode"] = "mode,modeName,timeLoop,maxPartPerBeat\nGym,Gym,0.01,8\n";
    shortest.texts["dataLevelLooper"] = "timeLoop,prefabPath,iconPath,beat1\n0.01,L/1,\"I,1\",a\n";
    EXPECT_EQ(LoadError(shortest), "(no error)");
}

TEST(GameDataMgr, ClickerVariantsSkipGapsInColumnOrder) {
    MemorySource source;
    // Row 7 fills only variant_2 and variant_7, and row 3 fills all nine. The key 7 stands before
    // 3 so that table order and key order differ.
    source.texts["dataBeatEvoluate"] =
        "id,iconPath,variant_1,variant_2,variant_3,variant_4,variant_5,variant_6,variant_7,"
        "variant_8,variant_9\n"
        "7,\"C,7\",,gym_02,,,,,gym_07\n"
        "3,\"C,3\",a,b,c,d,e,f,g,h,i\n";
    GameDataMgr data(nullptr, source);
    ASSERT_EQ(data.dataMiniGameClick.size(), 2u);
    // The result holds the ids alone: a gap leaves no empty entry, and an id's place in the list
    // doesn't tell its column number.
    EXPECT_THAT(data.dataMiniGameClick.At(7).idEvoluates, ElementsAre("gym_02", "gym_07"));
    EXPECT_EQ(data.dataMiniGameClick.At(3).idEvoluates.size(), 9u);
    EXPECT_EQ(data.dataMiniGameClick.begin()->first, 7);  // table order, not key order
}

TEST(GameDataMgr, ThemeBeatListsKeepTableOrder) {
    MemorySource source;
    // The themes are interleaved on purpose. Wedding's beats stand in rows 1, 3 and 6, and its
    // list must still come out as w1, w2, w3.
    source.texts["dataBeats"] =
        "id,prefabPath,modeType\n"
        "w1,,Wedding\ng1,,Gym\nw2,,Wedding\no1,,Office\ng2,,Gym\nw3,,Wedding\n";
    GameDataMgr data(nullptr, source);
    EXPECT_THAT(data.dictModePlayBeats.At(BeatMode::Wedding), ElementsAre("w1", "w2", "w3"));
    EXPECT_THAT(data.dictModePlayBeats.At(BeatMode::Gym), ElementsAre("g1", "g2"));
    // A theme that no beat names gets no entry at all, not an empty list, so code that looks one
    // up must allow for its absence.
    EXPECT_FALSE(data.dictModePlayBeats.ContainsKey(BeatMode::Ghost));
    std::vector<BeatMode> order;
    for (const auto& [mode, ids] : data.dictModePlayBeats) order.push_back(mode);
    // Themes come in the order of their first beat: Wedding from row 1, Gym from row 2, Office
    // from row 4.
    EXPECT_THAT(order, ElementsAre(BeatMode::Wedding, BeatMode::Gym, BeatMode::Office));
    std::vector<std::string> beats;
    for (const auto& [id, beat] : data.dictDataBeat) beats.push_back(id);
    EXPECT_THAT(beats, ElementsAre("w1", "g1", "w2", "o1", "g2", "w3"));
}

TEST(GameDataMgr, EveryBeatTemplateIsLoadedAtStart) {
    MemorySource source;
    source.texts["dataBeats"] = "id,prefabPath,modeType\na,P/a,Gym\nb,P/missing,Gym\n";
    // Stands in for a game object: the test needs an address that is not null and compares equal
    // to itself, and doesn't read through the pointer.
    char marker = 0;
    auto* handle = reinterpret_cast<engine::GameObject*>(&marker);
    source.templates["P/a"] = handle;
    GameDataMgr data(nullptr, source);
    // Both paths are asked for during construction, in table order, although the second has no
    // template.
    EXPECT_THAT(source.templateLoads, ElementsAre("P/a", "P/missing"));
    EXPECT_EQ(data.dictDataBeat.At("a").guyPrefab, handle);
    EXPECT_EQ(data.dictDataBeat.At("b").guyPrefab, nullptr);  // not an error here
}

TEST(GameDataMgr, AnAbsentKeyIsAnErrorThatNamesIt) {
    MemorySource source;
    GameDataMgr data(nullptr, source);
    try {
        // At throws for an absent key instead of adding an entry or returning a default. The
        // message puts a text key in quotes and gives an enumeration key by its bare member name.
        data.dictDataBeat.At("gym_99");
        FAIL() << "an absent key has no default";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no entry for the key 'gym_99'");
    }
    try {
        data.dictDataMode.At(BeatMode::Meme);
        FAIL() << "an absent key has no default";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no entry for the key Meme");
    }
    // Find is the lookup for keys that may be absent: it gives a null pointer where At would
    // throw.
    EXPECT_EQ(data.dictDataBgs.Find(BackgroundType::Desert), nullptr);
}

TEST(GameDataMgr, MapsEnumerateInTableOrder) {
    MemorySource source;
    // The orders in these two tables are neither alphabetical nor reversed by accident of sorting:
    // "zeta" stands before "basic", so a container sorted by key would fail the check.
    source.texts["dataBackground"] =
        "type,iconPath,price\nNightCity,\"B,NightCity\",Free\nCemetery,\"B,Cemetery\",RewardAds\n"
        "Space,\"B,Space\",Subcribe\n";
    source.texts["dataBallLooper"] =
        "id,prefabPath,iconPath,lockType,para\nzeta,B/z,,Level,3\nbasic,B/basic,,Free\n";
    GameDataMgr data(nullptr, source);
    std::vector<BackgroundType> bgs;
    for (const auto& [type, bg] : data.dictDataBgs) bgs.push_back(type);
    EXPECT_THAT(bgs, ElementsAre(BackgroundType::NightCity, BackgroundType::Cemetery,
                                 BackgroundType::Space));
    EXPECT_EQ(data.dictDataBgs.At(BackgroundType::Space).price, PriceType::Subcribe);
    std::vector<std::string> balls;
    for (const auto& [id, ball] : data.dictDataBalls) balls.push_back(id);
    EXPECT_THAT(balls, ElementsAre("zeta", "basic"));
    EXPECT_EQ(data.dictDataBalls.At("zeta").lockType, LockItemType::Level);
    EXPECT_EQ(data.dictDataBalls.At("zeta").para, 3);
}

TEST(GameDataMgr, AuditionLevelsReadTheirStepFiles) {
    MemorySource source;
    // The step files below name s1 and s2, and loading refuses a step whose beat isn't in
    // dataBeats, so both must be listed here.
    source.texts["dataBeats"] = "id,prefabPath,modeType\ns1,,Office\ns2,,Office\n";
    // The path column gives the name under which the source is asked for the step file. The Gym
    // row ends before isLock, which is allowed because the header has that column.
    source.texts["dataAudition"] =
        "mode,difficultly,dataLevelPath,isLock\nOffice,Hard,Audition/x,true\nGym,Easy,Audition/y\n";
    source.texts["Audition/x"] =
        "idBeat,timePerNode,maxNode,maxWrongNode\ns1,0.5,8,2\ns2,0.45,9,2\n";
    // A step file with a header only is accepted and gives an empty list; a missing or empty file
    // stops loading.
    source.texts["Audition/y"] = "idBeat,timePerNode,maxNode,maxWrongNode\n";
    GameDataMgr data(nullptr, source);
    ASSERT_EQ(data.dataAuditionMode.size(), 2u);
    const auto& hard = data.dataAuditionMode[0];
    EXPECT_EQ(hard.mode, BeatMode::Office);
    EXPECT_EQ(hard.difficultly, Difficultly::Hard);
    EXPECT_TRUE(hard.isLock);
    ASSERT_EQ(hard.dataLevel.size(), 2u);
    EXPECT_EQ(hard.dataLevel[1].idBeat, "s2");
    EXPECT_FLOAT_EQ(hard.dataLevel[1].timePerNode, 0.45f);
    EXPECT_EQ(hard.dataLevel[1].maxNode, 9);
    EXPECT_TRUE(data.dataAuditionMode[1].dataLevel.empty());
}

TEST(GameDataMgr, HeaderOnlyTablesGiveEmptyLists) {
    MemorySource source;
    // The untouched source is enough: dataBeats and dataMode have their row, and the tables
    // checked below have only headers.
    GameDataMgr data(nullptr, source);
    EXPECT_TRUE(data.dataLevelsSnake.empty());
    EXPECT_TRUE(data.dataLevelsLooper.empty());
    EXPECT_TRUE(data.dictDataBalls.empty());
    EXPECT_TRUE(data.dataMiniGameClick.empty());
    EXPECT_TRUE(data.dictDataBgs.empty());
    EXPECT_TRUE(data.dataAuditionMode.empty());
}

// One table that must stop loading: the label for the log, the table to replace, its new text and
// a part of the expected error.
struct BrokenTable {
    const char* what;
    const char* table;
    // Null removes the table from the source, while an empty text keeps it with no content.
    const char* text;
    const char* message;
};
// A failing row names itself in the log, not its bytes.
void PrintTo(const BrokenTable& c, std::ostream* os) {
    *os << c.what;
}

class GameDataMgrBroken : public testing::TestWithParam<BrokenTable> {};

TEST_P(GameDataMgrBroken, StopsLoadingWithThePlace) {
    const BrokenTable& c = GetParam();
    MemorySource source;
    // Null is tested first because assigning it to a std::string is undefined.
    if (c.text)
        source.texts[c.table] = c.text;
    else
        source.texts.erase(c.table);
    EXPECT_THAT(LoadError(source), HasSubstr(c.message)) << c.what;
}

// Some entries also fix the order of the checks. ",2" under "mode,timeLoop" has no rotation column
// either, yet the empty theme is reported, so cells are converted before ranges are checked. The
// Audition table without isLock names a level file that isn't in the source, yet the header is
// reported first. Where a column is merely absent, its default of 0 is what fails the range, as
// with maxPartPerBeat and speedStart.
const BrokenTable kBroken[] = {
    {"a missing table", "dataMapSnake", nullptr, "dataMapSnake: no header row"},
    {"an empty table", "dataBeats", "", "dataBeats: no header row"},
    {"two rows of one theme", "dataMode",
     "mode,timeLoop,maxPartPerBeat\nGym,2,4\nWedding,2,4\nGym,3,4\n",
     "dataMode row 3 (line 4), column mode: 'Gym' repeats the key of row 1"},
    {"a theme given by a number that is no theme", "dataMode",
     "mode,timeLoop,maxPartPerBeat\nGym,2,4\n42,2,4\n",
     "dataMode row 2 (line 3), column mode: '42' is the value of no BeatMode member"},
    {"a table of themes with a header only", "dataMode", "mode,timeLoop,maxPartPerBeat\n",
     "dataMode header (line 1): the table has no rows; the game needs a row for every theme"},
    {"a rotation of no segment", "dataMode", "mode,timeLoop,maxPartPerBeat\nGym,2,0\n",
     "dataMode row 1 (line 2), column maxPartPerBeat: a Looper rotation of Gym has 1 to 64 "
     "segments, not 0"},
    {"a rotation of fewer than no segments", "dataMode",
     "mode,timeLoop,maxPartPerBeat\nGym,2,4\nBaby,3,-4\n",
     "dataMode row 2 (line 3), column maxPartPerBeat: a Looper rotation of Baby has 1 to 64 "
     "segments, not -4"},
    {"a rotation of two billion segments", "dataMode",
     "mode,timeLoop,maxPartPerBeat\nGym,2,2000000000\n", "not 2000000000"},
    {"a table of themes without the rotation column", "dataMode", "mode,timeLoop\nGym,2\n",
     "column maxPartPerBeat: a Looper rotation of Gym has 1 to 64 segments, not 0"},
    {"an empty theme cell", "dataMode", "mode,timeLoop\n,2\n",
     "dataMode row 1 (line 2), column mode: empty, expected a BeatMode"},
    {"a theme table without its key column", "dataMode", "timeLoop\n2\n",
     "dataMode header (line 1): no column mode"},
    {"a repeated beat id", "dataBeats", "id,prefabPath,modeType\na,,Gym\nb,,Gym\na,,Office\n",
     "dataBeats row 3 (line 4), column id: 'a' repeats the key of row 1"},
    {"an empty beat id", "dataBeats", "id,prefabPath,modeType\n,,Gym\n",
     "dataBeats row 1 (line 2), column id: empty"},
    {"an empty beat theme", "dataBeats", "id,prefabPath,modeType\na,,\n",
     "column modeType: empty, expected a BeatMode"},
    {"a misspelt beat theme", "dataBeats", "id,prefabPath,modeType\na,,Gym\nb,,Gmy\n",
     "dataBeats row 2 (line 3), column modeType: 'Gmy' is not a BeatMode"},
    {"a beat theme given by a number that is no theme", "dataBeats",
     "id,prefabPath,modeType\na,,30\n",
     "dataBeats row 1 (line 2), column modeType: '30' is the value of no BeatMode member"},
    {"a table of beats with a header only", "dataBeats", "id,prefabPath,modeType\n",
     "dataBeats header (line 1): the table has no rows; the game needs the beats of every "
     "theme"},
    {"a table of beats without their characters", "dataBeats", "id,modeType\na,Gym\n",
     "dataBeats header (line 1): no column prefabPath (a text, empty cells allowed); without it "
     "every row would take the default"},
    {"a repeated background", "dataBackground", "type\nBeach\nBeach\n",
     "'Beach' repeats the key of row 1"},
    {"an empty background type", "dataBackground", "type,price\n,Free\n",
     "column type: empty, expected a BackgroundType"},
    {"a repeated collection id", "dataBeatEvoluate", "id\n4\n4\n", "'4' repeats the key of row 1"},
    {"an empty collection id", "dataBeatEvoluate", "id,iconPath\n,x\n",
     "column id: empty, expected an integer"},
    {"a repeated ball id", "dataBallLooper", "id,lockType\nbasic,\nbasic,\n",
     "'basic' repeats the key of row 1"},
    {"an empty ball id", "dataBallLooper", "id,lockType,para\n,,1\n",
     "dataBallLooper row 1 (line 2), column id: empty"},
    {"a table of balls without their locks", "dataBallLooper", "id,para\nstar,3\n",
     "dataBallLooper header (line 1): no column lockType (a LockItemType, empty cells allowed)"},
    {"a ball lock given by a number that is no lock", "dataBallLooper", "id,lockType\nstar,7\n",
     "dataBallLooper row 1 (line 2), column lockType: '7' is the value of no LockItemType member"},
    {"a missing level file", "dataAudition", "mode,dataLevelPath,isLock\nGym,Audition/none\n",
     "dataAudition row 1 (line 2), column dataLevelPath: level file 'Audition/none' is missing or "
     "empty"},
    {"an empty level path", "dataAudition", "mode,dataLevelPath,isLock\nGym\n",
     "level file '' is missing"},
    {"a table of Audition levels without their locks", "dataAudition",
     "mode,dataLevelPath\nGym,Audition/a\n", "dataAudition header (line 1): no column isLock"},
    {"a bad cell in a snake map", "dataMapSnake", "speedStart,isLock\n4,true\n4.5,no\n",
     "dataMapSnake row 2 (line 3), column isLock: 'no' is not true or false"},
    {"a table of snake maps without their locks", "dataMapSnake", "speedStart\n4\n",
     "dataMapSnake header (line 1): no column isLock"},
    {"a snake that would never move", "dataMapSnake", "speedStart,isLock\n4,\n1e-30,\n",
     "dataMapSnake row 2 (line 3), column speedStart: the snake starts at 0.1 to 60 cells per "
     "second, not 1e-30"},
    {"a snake faster than the frames", "dataMapSnake", "speedStart,isLock\n1e30,\n",
     "column speedStart: the snake starts at 0.1 to 60 cells per second, not 1e+30"},
    {"a snake map without its speed", "dataMapSnake", "prefabPath,isLock\nMaps/a,\n",
     "column speedStart: the snake starts at 0.1 to 60 cells per second, not 0"},
};

// Without this the parameterised test has no cases to run, and GoogleTest reports the suite as not
// instantiated. An entry added to kBroken is picked up without further change.
INSTANTIATE_TEST_SUITE_P(Cases, GameDataMgrBroken, testing::ValuesIn(kBroken),
                         testsupport::NameByWhat{});

TEST(GameDataMgr, AFileThatIsNoUtf8TextStopsLoading) {
    using namespace std::string_literals;
    // Tables with a column that every row must fill and tables without one alike: read as
    // cells, such a file gives a header of nonsense and rows of defaults.
    const struct {
        const char* table;
        // A std::string with the s suffix keeps its full length, so NUL bytes in the middle and at
        // the end reach the loader.
        std::string bytes;
        const char* message;
    } cases[] = {
        {"dataLevelLooper", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s,
         "dataLevelLooper (line 1): byte 0x89 is not UTF-8 text: the file is binary or in "
         "another encoding"},
        {"dataLevelLooper", "RIFF\n\0\0\0WAVEfmt "s,
         "dataLevelLooper (line 2): a NUL byte: the file is binary or UTF-16, not UTF-8 text"},
        {"dataMapSnake", "\xFF\xFEi\0c\0o\0n\0"s,
         "dataMapSnake (line 1): the file is UTF-16 text (it starts with a UTF-16 byte-order "
         "mark); tables are read as UTF-8"},
        {"dataBeats", "i\0d\0,\0m\0"s, "dataBeats (line 1): a NUL byte"},
        {"dataBackground", "type,iconPath\nBeach,Plage \xE9t\xE9\n"s,
         "dataBackground (line 2): byte 0xE9 is not UTF-8 text"},
        {"dataMode", "mode\n\xC0\xAF\n"s, "dataMode (line 2): byte 0xC0"},  // an overlong '/'
    };
    for (const auto& c : cases) {
        MemorySource source;
        // The other tables stay valid, so an error can only come from the one whose bytes were
        // replaced.
        source.texts[c.table] = c.bytes;
        EXPECT_THAT(LoadError(source), HasSubstr(c.message)) << c.table;
    }
}

TEST(GameDataMgr, AuditionStepsThatCannotBePlayedStopLoading) {
    // Each text holds the rows of a step file under one header. The rows are well-formed and
    // convert without error; what stops loading is the meaning of a value: no time, no arrows, or
    // a beat that dataBeats doesn't list.
    const std::pair<const char*, const char*> cases[] = {
        {"gym_01,0,3,1\n",
         "Audition/a row 1 (line 2), column timePerNode: the time per arrow must be above 0 "
         "seconds, not 0"},
        {"gym_01,1,3,1\ngym_01,-0.5,3,1\n", "Audition/a row 2 (line 3), column timePerNode"},
        {"gym_01,1,0,1\n",
         "Audition/a row 1 (line 2), column maxNode: a step has at least 1 arrow, not 0"},
        {"gym_01,1,-2,1\n", "column maxNode: a step has at least 1 arrow, not -2"},
        {"gym_99,1,3,1\n",
         "Audition/a row 1 (line 2), column idBeat: 'gym_99' is not a beat of dataBeats"},
        {",1,3,1\n",
         "Audition/a row 1 (line 2), column idBeat: empty; every step names the beat that joins "
         "the band"},
    };
    for (const auto& [row, message] : cases) {
        MemorySource source;
        // A valid level row that points to the step file, so loading gets as far as reading
        // Audition/a.
        source.texts["dataAudition"] = "mode,dataLevelPath,isLock\nGym,Audition/a,false\n";
        source.texts["Audition/a"] = std::string("idBeat,timePerNode,maxNode,maxWrongNode\n") + row;
        EXPECT_THAT(LoadError(source), HasSubstr(message)) << row;
    }
    // A step file without the time column gives every step no time at all.
    MemorySource source;
    source.texts["dataAudition"] = "mode,dataLevelPath,isLock\nGym,Audition/a,false\n";
    // The beat exists and the arrow count is valid, which leaves the missing time as the one thing
    // to report.
    source.texts["Audition/a"] = "idBeat,maxNode\ngym_01,3\n";
    EXPECT_THAT(LoadError(source), HasSubstr("column timePerNode: the time per arrow must be"));
}

TEST(GameDataMgr, ABadCellInALevelFileNamesTheFile) {
    MemorySource source;
    source.texts["dataAudition"] = "mode,dataLevelPath,isLock\nGym,Audition/a\n";
    // Row 1 has no time and row 2 names an unlisted beat, yet the error is about 'many': the whole
    // file is converted before the steps are checked.
    source.texts["Audition/a"] = "idBeat,maxNode\ngym_01,4\ngym_02,many\n";
    // The message opens with the path of the step file and not with dataAudition, because the row
    // and line numbers count within that file.
    EXPECT_EQ(LoadError(source),
              "Audition/a row 2 (line 3), column maxNode: 'many' is not an integer");
}

TEST(GameDataMgr, TimeLoopOfTheSelectedTheme) {
    MemorySource source;
    source.texts["dataMode"] = "mode,timeLoop,maxPartPerBeat\nGym,1.875,8\nBaby,3,4\n";
    GameDataMgr data(nullptr, source);
    // With an argument the theme's row is looked up directly; selectedTheme isn't set yet and
    // isn't needed.
    EXPECT_FLOAT_EQ(data.GetTimeLoopMode(BeatMode::Baby), 3.0f);
    BeatMode selected = BeatMode::Gym;
    // The callback reads the local variable by reference and is asked on each call without an
    // argument, so a later change of the selection shows at once, with no need to set it again.
    data.selectedTheme = [&selected] { return selected; };
    EXPECT_FLOAT_EQ(data.GetTimeLoopMode(), 1.875f);
    selected = BeatMode::Baby;
    EXPECT_FLOAT_EQ(data.GetTimeLoopMode(), 3.0f);
    // Ghost is a valid theme but has no row in this table. The lookup throws with a message that
    // names the table and the theme, and doesn't fall back to a length of 0.
    selected = BeatMode::Ghost;
    try {
        data.GetTimeLoopMode();
        FAIL() << "a theme without a row has no loop length";
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("dataMode has no row for the theme Ghost"));
    }
}

}  // namespace
