// The Clicker's art follows the game's collection table: one card per row with the variants
// in column order, rows that end at their last filled cell, and errors that name the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "tools/contentgen/art/Clicker.h"
#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/core/Generator.h"

namespace contentgen {
namespace {

// Writes small collection tables into a temporary folder and checks what the art code makes of
// them: the parsed collections, the sheets built from them and the errors for bad rows. The
// fixture loads the default band table, against which variant names are checked, and each test
// hands the folder returned by Write to the loader. Bad rows must raise std::runtime_error, whose
// text is searched for the line and the fault.
const char* kHeader =
    "id,iconPath,variant_1,variant_2,variant_3,variant_4,variant_5,variant_6,variant_7,variant_8,"
    "variant_9\n";

class ClickerArt : public ::testing::Test {
protected:
    BandTable table = BandTable::Load(DefaultTablesDir());
    testsupport::TempFolder folder;
    std::string Write(const std::string& rows) {
        // The stream is a temporary, so the file is flushed and closed before the path is
        // returned; a second call replaces the earlier table.
        std::ofstream(folder.path() / "dataBeatEvoluate.csv") << kHeader << rows;
        return folder.path().string();
    }
};

TEST_F(ClickerArt, EveryRowBecomesACardOfItsFilledVariantsInColumnOrder) {
    // The quoted iconPath holds a comma but is one cell. Row 7 has gym_02 in variant_2 and gym_07
    // in variant_7 with empty cells between, and stops there. Id 7 stands before id 3, so the
    // checks below also fix that file order is kept.
    auto dir = Write(
        "7,\"MiniGameClicker/Icons,collection_7\",,gym_02,,,,,gym_07\n"
        "3,\"MiniGameClicker/Icons,collection_3\",ghost_01,ghost_03\n");
    auto collections = art::LoadClickerCollections(table, dir);
    ASSERT_EQ(collections.size(), 2u);
    EXPECT_EQ(collections[0].id, 7);
    EXPECT_EQ(collections[0].variants, (std::vector<std::string>{"gym_02", "gym_07"}));
    EXPECT_EQ(collections[1].variants, (std::vector<std::string>{"ghost_01", "ghost_03"}));

    auto files = art::ClickerFiles(table, dir);
    ASSERT_TRUE(files.count("MiniGameClicker/Icons.sheet"));
    auto icons = nlohmann::json::parse(files["MiniGameClicker/Icons.sheet"]);
    std::vector<std::string> names;
    for (const auto& s : icons["sprites"]) names.push_back(s["name"]);
    // Sorted first, so the order of the sprites in the sheet does not matter here.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"collection_3", "collection_7"}));
    auto bar = nlohmann::json::parse(files["MiniGameClicker/Bar.sheet"]);
    EXPECT_EQ(bar["pixelsPerUnit"], 20);
    EXPECT_TRUE(files.count("MiniGameClicker/Sprites.png"));
    EXPECT_TRUE(art::LoadClickerCollections(table, "").empty()) << "no table, no cards";
}

TEST_F(ClickerArt, ABadIdOrAVariantOutsideTheBandNamesTheLine) {
    struct Case {
        const char* rows;
        const char* expected;
    };
    const Case cases[] = {
        {"1,\"a,b\",gym_01\n2,\"a,b\",gym_01,nosuch_01\n",
         "line 3: variant 'nosuch_01' is not a beat"},
        {"x1,\"a,b\",gym_01\n", "line 2: id 'x1' is not a number"},
    };
    for (const auto& c : cases) {
        auto dir = Write(c.rows);
        try {
            art::LoadClickerCollections(table, dir);
            ADD_FAILURE() << "no error for " << c.rows;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace contentgen
