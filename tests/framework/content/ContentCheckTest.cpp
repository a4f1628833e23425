// The game's own tables: complete, consistent with each other, and every resource path they
// name resolves in the content folders. Paths of a family whose assets are not generated yet
// are skipped with a message; the check turns on by itself once they land.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/data/GameDataMgr.h"
#include "framework/ui/UIName.h"
#include "support/CaseName.h"
#include "support/ContentFolderSource.h"

namespace {

namespace fs = std::filesystem;
using BeatFramework::GameDataMgr;

// Checks the loaded game tables in two ways. The ContentTables tests compare rows with each other,
// with the enums and with the naming scheme, while ContentPaths runs once per entry of kFamilies
// and turns each path of that family into a file or sub-sprite lookup under Folders(). Both read
// the one GameDataMgr that Data() builds, so it is handed out as const. Most checks gather their
// findings in a list and expect it to be empty at the end, so that a single run shows many bad
// rows instead of stopping at the first.
const std::vector<fs::path>& Folders() {
    static const std::vector<fs::path> folders{BEATMIX_SOURCE_CONTENT, BEATMIX_GENERATED_CONTENT};
    return folders;
}

// Built on the first call and kept for the whole run, so the tables are read once however many
// tests use them. The source is local to the lambda and is gone once the manager is returned, so
// the tables must be fully read by the constructor.
const GameDataMgr& Data() {
    static const GameDataMgr data = [] {
        beatmix_test::ContentFolderSource source(Folders());
        return GameDataMgr(nullptr, source);
    }();
    return data;
}

// Changes only the ASCII letters A to Z and leaves all other bytes as they are, independent of the
// locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Joins the first few problems into one failure message.
std::string Report(const std::vector<std::string>& problems) {
    // The heading gives the full count even when the list is cut: 25 problems print "25
    // problem(s):" followed by the first 20.
    std::string text = fmt::format("{0} problem(s):", problems.size());
    for (size_t i = 0; i < problems.size() && i < 20; ++i) text += "\n  " + problems[i];
    return text;
}

// The expected ids are derived from the enum member's name, so a new BeatMode member needs its row
// and its twelve beats before this passes.
TEST(ContentTables, EveryThemeHasARowAndItsTwelveBeats) {
    std::vector<std::string> problems;
    for (const auto& member : EnumNames<BeatMode>::members) {
        const std::string theme(member.name);
        if (!Data().dictDataMode.ContainsKey(member.value))
            problems.push_back(theme + ": no row in dataMode");
        const auto* ids = Data().dictModePlayBeats.Find(member.value);
        if (!ids) {
            // Without a list there is nothing to compare or walk below, hence the jump to the next
            // theme.
            problems.push_back(theme + ": no beats in dataBeats");
            continue;
        }
        std::vector<std::string> expected;
        // The number is padded to two digits: a theme called "Abc" would expect abc_01, abc_02 and
        // so on up to abc_12.
        for (int k = 1; k <= 12; ++k)
            expected.push_back(fmt::format("{0}_{1:02}", Lower(theme), k));
        // One comparison of whole vectors covers the count, the order and the spelling of the ids.
        if (*ids != expected)
            problems.push_back(
                fmt::format("{0}: beats are not {1}_01 .. {1}_12 in order", theme, Lower(theme)));
        for (const std::string& id : *ids) {
            const auto& beat = Data().dictDataBeat.At(id);
            // The folder keeps the theme's own capitals while the id is lower case: "Abc" would
            // give Beats/Abc/abc_01 here, and Icons/Beats/Abc,abc_01 for the icon, where the comma
            // parts the sheet from the sprite in it.
            if (beat.prefabPath != "Beats/" + theme + "/" + id)
                problems.push_back(id + ": prefabPath " + beat.prefabPath);
            if (beat.iconOnPath != "Icons/Beats/" + theme + "," + id)
                problems.push_back(id + ": iconOnPath " + beat.iconOnPath);
        }
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
    // The loop has shown that each member has a row, so equal sizes also rule out extra rows under
    // keys that are not themes.
    EXPECT_EQ(Data().dictDataMode.size(), EnumNames<BeatMode>::members.size());
}

TEST(ContentTables, ThemeRowsAreUsable) {
    std::vector<std::string> problems;
    for (const auto& [mode, row] : Data().dictDataMode) {
        const std::string theme = EnumName(mode);
        if (!IsEnumMember(mode)) problems.push_back(theme + ": not a theme");
        // A loop pass must be a whole number of 1/120 s steps (and of audio frames).
        const double steps = row.timeLoop * 120.0;
        // The tolerance, in steps, absorbs floating-point rounding. A loop of 2.5 s is 300 steps
        // and passes; 2.504 s is 300.48 steps and is reported. Writing the sign test as !(x > 0)
        // rejects NaN along with zero and negative values.
        if (!(row.timeLoop > 0) || std::abs(steps - std::round(steps)) > 1e-4)
            problems.push_back(
                fmt::format("{0}: timeLoop {1} is not a multiple of 1/120 s", theme, row.timeLoop));
        if (row.maxPartPerBeat < 1) problems.push_back(theme + ": maxPartPerBeat below 1");
        if (row.charDefaultPrefab != "Characters/Default/" + theme)
            problems.push_back(theme + ": charDefaultPrefab " + row.charDefaultPrefab);
        if (row.animUIPrefab != "UI/AnimModes/" + theme)
            problems.push_back(theme + ": animUIPrefab " + row.animUIPrefab);
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST(ContentTables, EveryNamedBeatExists) {
    std::vector<std::string> problems;
    // `where` tells the reader which table and entry named the beat; level and step numbers in it
    // count from 1, unlike the loop indices.
    auto check = [&](const std::string& where, const std::string& id) {
        if (!Data().dictDataBeat.ContainsKey(id))
            problems.push_back(where + ": unknown beat '" + id + "'");
    };
    for (size_t i = 0; i < Data().dataAuditionMode.size(); ++i)
        for (size_t s = 0; s < Data().dataAuditionMode[i].dataLevel.size(); ++s)
            check(fmt::format("{0} step {1}", Data().dataAuditionMode[i].dataLevelPath, s + 1),
                  Data().dataAuditionMode[i].dataLevel[s].idBeat);
    for (const auto& [id, collection] : Data().dataMiniGameClick) {
        // An empty list would pass the loop below without a word, so it is reported on its own.
        if (collection.idEvoluates.empty())
            problems.push_back(fmt::format("collection {0}: no variants", id));
        for (const std::string& variant : collection.idEvoluates)
            check(fmt::format("collection {0}", id), variant);
    }
    for (size_t i = 0; i < Data().dataLevelsLooper.size(); ++i)
        for (const std::string& id : Data().dataLevelsLooper[i].listBeats)
            check(fmt::format("Looper level {0}", i + 1), id);
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST(ContentTables, AuditionLevelsFitTheirTheme) {
    std::vector<std::string> problems;
    std::set<Difficultly> difficulties;
    ASSERT_GE(Data().dataAuditionMode.size(), 12u);
    for (const auto& level : Data().dataAuditionMode) {
        const std::string& name = level.dataLevelPath;
        difficulties.insert(level.difficultly);
        if (!IsEnumMember(level.difficultly)) problems.push_back(name + ": unknown difficulty");
        // A theme that has no beat list at all is reported in the same way as one whose list is
        // too short.
        const auto* beats = Data().dictModePlayBeats.Find(level.mode);
        // Each passed step adds a beat of the theme; the shuffle needs one beat per step.
        if (!beats || beats->size() < level.dataLevel.size())
            problems.push_back(fmt::format("{0}: {1} steps, but {2} has fewer beats", name,
                                           level.dataLevel.size(), EnumName(level.mode)));
        if (level.dataLevel.empty()) problems.push_back(name + ": no steps");
        // Starts afresh for each level: a beat may return in another level, but not twice within
        // one.
        std::set<std::string> seen;
        for (const auto& step : level.dataLevel) {
            if (step.maxNode < 1 || step.maxNode > 14)
                problems.push_back(
                    fmt::format("{0}: maxNode {1} outside 1..14", name, step.maxNode));
            if (!(step.timePerNode > 0)) problems.push_back(name + ": timePerNode not positive");
            if (step.maxWrongNode < 0) problems.push_back(name + ": maxWrongNode negative");
            if (!seen.insert(step.idBeat).second)
                problems.push_back(name + ": beat twice: " + step.idBeat);
            // An id without a row is passed over here because EveryNamedBeatExists already reports
            // it.
            const auto* beat = Data().dictDataBeat.Find(step.idBeat);
            if (beat && beat->modeType != level.mode)
                problems.push_back(name + ": " + step.idBeat + " is not of the level's theme");
        }
    }
    // An unknown difficulty would count towards the three as well, but it has been put in the
    // problem list above and fails the next line.
    EXPECT_EQ(difficulties.size(), 3u) << "every difficulty has a level";
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST(ContentTables, LooperLevelsPlayOneThemeInItsTempo) {
    std::vector<std::string> problems;
    ASSERT_GE(Data().dataLevelsLooper.size(), 12u);
    for (size_t i = 0; i < Data().dataLevelsLooper.size(); ++i) {
        const auto& level = Data().dataLevelsLooper[i];
        const std::string name = fmt::format("Looper level {0}", i + 1);
        if (level.listBeats.empty()) problems.push_back(name + ": no orbits");
        std::set<std::string> seen;
        for (const std::string& id : level.listBeats)
            if (!seen.insert(id).second) problems.push_back(name + ": beat twice: " + id);
        // The first beat sets the theme that the others and the tempo are measured against.
        // Without a usable first beat the level is skipped: an empty list is reported just above,
        // an unknown id by EveryNamedBeatExists.
        const auto* first =
            level.listBeats.empty() ? nullptr : Data().dictDataBeat.Find(level.listBeats[0]);
        if (!first) continue;
        for (const std::string& id : level.listBeats) {
            const auto* beat = Data().dictDataBeat.Find(id);
            if (beat && beat->modeType != first->modeType)
                problems.push_back(name + ": " + id + " is of another theme than the first beat");
        }
        const auto* mode = Data().dictDataMode.Find(first->modeType);
        // Compared exactly, without a tolerance, so both tables must carry the same number and not
        // merely a close one.
        if (mode && level.timeLoop != mode->timeLoop)
            problems.push_back(fmt::format("{0}: timeLoop {1}, its theme's is {2}", name,
                                           level.timeLoop, mode->timeLoop));
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST(ContentTables, BallsBackgroundsAndSnakeMaps) {
    ASSERT_TRUE(Data().dictDataBalls.ContainsKey("basic"))
        << "the saved ball choice defaults to it";
    EXPECT_EQ(Data().dictDataBalls.At("basic").lockType, LockItemType::Free);
    for (const auto& [id, ball] : Data().dictDataBalls) {
        EXPECT_TRUE(IsEnumMember(ball.lockType)) << id;
        // `para` is checked only for this lock type, as a level number counted from 1: with 12
        // Looper levels, 12 passes while 0 and 13 fail.
        if (ball.lockType == LockItemType::Level) {
            EXPECT_GE(ball.para, 1) << id;
            EXPECT_LE(ball.para, static_cast<int>(Data().dataLevelsLooper.size())) << id;
        }
    }
    EXPECT_EQ(Data().dictDataBgs.size(), EnumNames<BackgroundType>::members.size());
    EXPECT_TRUE(Data().dictDataBgs.ContainsKey(BackgroundType::NightCity))
        << "the default background";
    for (const auto& [type, bg] : Data().dictDataBgs)
        EXPECT_TRUE(IsEnumMember(bg.price)) << EnumName(type);
    // Must stop the test on failure, since the first map is read by index at the end.
    ASSERT_GE(Data().dataLevelsSnake.size(), 6u);
    for (const auto& map : Data().dataLevelsSnake) {
        EXPECT_GT(map.speedStart, 0) << map.prefabPath;
        EXPECT_GE(map.deltaSpeedUp, 0) << map.prefabPath;
    }
    EXPECT_FALSE(Data().dataLevelsSnake[0].isLock) << "the first map is open";
}

// ---- Resource paths ------------------------------------------------------------------------

enum class Kind { Prefab, Sprite, Text };

// `paths` is a plain function pointer, so the lambdas in kFamilies cannot capture anything; the
// tables reach them as the argument. `kind` decides which file extension Resolve looks for.
struct Family {
    const char* name;
    const char* folder;  // present once this folder (or sheet) is in a content folder
    Kind kind;
    std::vector<std::string> (*paths)(const GameDataMgr&);
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Family. It makes messages show the family's name in place of the raw bytes of the struct.
void PrintTo(const Family& family, std::ostream* os) {
    *os << family.name;
}

// One match in either content folder is enough. From then on each path of the family is required,
// so a half-made family fails instead of being skipped.
bool FamilyPresent(const std::string& folder) {
    for (const fs::path& root : Folders())
        if (fs::is_directory(root / folder) || fs::exists(root / (folder + ".sheet")) ||
            fs::exists(root / (folder + ".png")))
            return true;
    return false;
}

bool FileExists(const std::string& pathWithExtension) {
    for (const fs::path& root : Folders())
        if (fs::is_regular_file(root / pathWithExtension)) return true;
    return false;
}

// Names of the sub-sprites of a sheet, or an error text.
std::string SheetNames(const std::string& sheet, std::set<std::string>& names) {
    // The first folder that holds the sheet decides; names from a sheet of the same path in a
    // later folder are not merged in.
    for (const fs::path& root : Folders()) {
        std::ifstream in(root / (sheet + ".sheet"));
        if (!in) continue;
        // With the last argument false a syntax error gives a discarded value instead of an
        // exception, which is why is_discarded() is tested before the contents.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.contains("sprites") || !json["sprites"].is_array())
            return "sheet " + sheet + " is not a sheet file";
        for (const auto& sprite : json["sprites"])
            if (sprite.contains("name") && sprite["name"].is_string())
                names.insert(sprite["name"].get<std::string>());
        return "";
    }
    return "no sheet " + sheet + ".sheet";
}

// "" when the path resolves, else why not.
std::string Resolve(const std::string& path, Kind kind) {
    // Keeps the error text and the sprite names of each sheet asked for, so a sheet shared by many
    // icons is parsed once. Failures are kept too.
    static std::map<std::string, std::pair<std::string, std::set<std::string>>> sheets;
    switch (kind) {
        case Kind::Prefab:
            return FileExists(path + ".prefab") ? "" : "no " + path + ".prefab";
        case Kind::Text:
            return FileExists(path + ".csv") || FileExists(path + ".txt") ? ""
                                                                          : "no " + path + ".csv";
        case Kind::Sprite: {
            // "Icons/Beats/Abc,abc_01" splits into the sheet "Icons/Beats/Abc" and the sprite
            // "abc_01". A path without a comma is a single image.
            const size_t comma = path.find(',');
            if (comma == std::string::npos)
                return FileExists(path + ".png") ? "" : "no " + path + ".png";
            const std::string sheet = path.substr(0, comma), name = path.substr(comma + 1);
            if (!sheets.contains(sheet)) {
                // Indexing creates the entry, and SheetNames fills its name set in place. The
                // image is looked for only if the sheet itself was read, so the first error is the
                // one kept.
                auto& entry = sheets[sheet];
                entry.first = SheetNames(sheet, entry.second);
                if (entry.first.empty() && !FileExists(sheet + ".png"))
                    entry.first = "no " + sheet + ".png for its sheet";
            }
            const auto& [error, names] = sheets[sheet];
            if (!error.empty()) return error;
            return names.contains(name) ? "" : "sheet " + sheet + " has no sprite " + name;
        }
    }
    return "unknown kind";
}

// `get` receives a whole element of the container: a key and value pair for the dictionaries,
// hence `e.second` in those lambdas, and the row itself for the lists.
template <class Rows, class Get>
std::vector<std::string> Collect(const Rows& rows, Get get) {
    std::vector<std::string> paths;
    for (const auto& row : rows) paths.push_back(get(row));
    return paths;
}

// Each entry becomes one test. A parent folder counts as present as soon as a subfolder exists:
// creating UI/AnimModes also turns on the screen templates, whose folder is UI.
const Family kFamilies[] = {
    {"screen templates", "UI", Kind::Prefab,
     [](const GameDataMgr&) {
         return Collect(BeatFramework::UIConfig::UIPrefabPath(), [](auto& e) { return e.second; });
     }},
    {"beat templates", "Beats", Kind::Prefab,
     [](const GameDataMgr& d) {
         return Collect(d.dictDataBeat, [](auto& e) { return e.second.prefabPath; });
     }},
    {"beat icons", "Icons/Beats", Kind::Sprite,
     [](const GameDataMgr& d) {
         return Collect(d.dictDataBeat, [](auto& e) { return e.second.iconOnPath; });
     }},
    {"theme placeholders", "Characters/Default", Kind::Prefab,
     [](const GameDataMgr& d) {
         return Collect(d.dictDataMode, [](auto& e) { return e.second.charDefaultPrefab; });
     }},
    {"theme animations of the Audition cards", "UI/AnimModes", Kind::Prefab,
     [](const GameDataMgr& d) {
         return Collect(d.dictDataMode, [](auto& e) { return e.second.animUIPrefab; });
     }},
    {"background icons", "Backgrounds", Kind::Sprite,
     [](const GameDataMgr& d) {
         return Collect(d.dictDataBgs, [](auto& e) { return e.second.iconPath; });
     }},
    {"Audition level files", "Audition", Kind::Text,
     [](const GameDataMgr& d) {
         return Collect(d.dataAuditionMode, [](auto& r) { return r.dataLevelPath; });
     }},
    {"Snake maps", "MiniGameSnake/Maps", Kind::Prefab,
     [](const GameDataMgr& d) {
         return Collect(d.dataLevelsSnake, [](auto& r) { return r.prefabPath; });
     }},
    {"Snake map icons", "MiniGameSnake/Icons", Kind::Sprite,
     [](const GameDataMgr& d) {
         return Collect(d.dataLevelsSnake, [](auto& r) { return r.iconMapPath; });
     }},
    {"Clicker collection icons", "MiniGameClicker/Icons", Kind::Sprite,
     [](const GameDataMgr& d) {
         return Collect(d.dataMiniGameClick, [](auto& e) { return e.second.iconPath; });
     }},
    {"Looper levels", "MiniGameLooper/Levels", Kind::Prefab,
     [](const GameDataMgr& d) {
         return Collect(d.dataLevelsLooper, [](auto& r) { return r.prefabPath; });
     }},
    {"Looper level icons", "MiniGameLooper/Icons", Kind::Sprite,
     [](const GameDataMgr& d) {
         return Collect(d.dataLevelsLooper, [](auto& r) { return r.iconPath; });
     }},
    {"Looper balls", "MiniGameLooper/Balls", Kind::Prefab,
     [](const GameDataMgr& d) {
         return Collect(d.dictDataBalls, [](auto& e) { return e.second.prefabPath; });
     }},
    {"Looper ball icons", "MiniGameLooper/BallIcons", Kind::Sprite,
     [](const GameDataMgr& d) {
         return Collect(d.dictDataBalls, [](auto& e) { return e.second.iconPath; });
     }},
};

class ContentPaths : public testing::TestWithParam<Family> {};

TEST_P(ContentPaths, Resolve) {
    const Family& family = GetParam();
    // GTEST_SKIP returns from the test at once, so the paths of an absent family are never
    // collected.
    if (!FamilyPresent(family.folder))
        GTEST_SKIP() << family.name << ": '" << family.folder
                     << "' is in neither content folder yet; this check turns on once those "
                        "assets are made";
    std::vector<std::string> problems;
    for (const std::string& path : family.paths(Data())) {
        const std::string why = Resolve(path, family.kind);
        if (!why.empty()) problems.push_back("'" + path + "': " + why);
    }
    EXPECT_TRUE(problems.empty()) << family.name << ": " << Report(problems);
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, while the family names contain spaces. Two families must therefore not end up with the
// same CaseName.
std::string FamilyTestName(const testing::TestParamInfo<Family>& info) {
    return testsupport::CaseName(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Families, ContentPaths, testing::ValuesIn(kFamilies), FamilyTestName);

}  // namespace
