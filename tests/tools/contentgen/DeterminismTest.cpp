// The generator writes the same bytes on every run: rendering a theme's sound or a
// character twice gives identical files, equal to what the build wrote with all threads.

#include <gtest/gtest.h>

#include "GeneratedContent.h"
#include "tools/contentgen/art/Characters.h"
#include "tools/contentgen/art/Placeholders.h"
#include "tools/contentgen/core/BandTable.h"
#include "tools/contentgen/core/Generator.h"
#include "tools/contentgen/sound/ThemeAudio.h"

namespace contentgen {
namespace {

// Renders a theme's sound and a character twice in one process and compares the files byte for
// byte, then compares them with the copies in the build's generated folder. The first comparison
// finds state carried over from one run to the next, the second a result that depends on how the
// build ran. A file the build lacks reads as empty bytes, so it counts as a difference from any
// non-empty render.
TEST(Determinism, AThemesSoundIsTheSameOnEveryRun) {
    BandTable table = BandTable::Load(DefaultTablesDir());
    auto first = RenderThemeAudio(table, "Brainrot");
    auto second = RenderThemeAudio(table, "Brainrot");
    // Equal counts, together with at() throwing on an unknown path, show that both runs gave the
    // same set of paths.
    ASSERT_EQ(first.files.size(), second.files.size());
    for (const auto& [path, bytes] : first.files) {
        EXPECT_TRUE(bytes == second.files.at(path)) << path << " differs between two runs";
        EXPECT_TRUE(bytes == testing::Generated(path)) << path << " differs from the build's copy";
    }
}

TEST(Determinism, ACharacterAndAPlaceholderAreTheSameOnEveryRun) {
    BandTable table = BandTable::Load(DefaultTablesDir());
    const BeatDef& beat = table.Beat("ghost_07");
    const ThemeDef& theme = table.Theme(beat.theme);
    auto first = art::CharacterFiles(theme, beat);
    auto second = art::CharacterFiles(theme, beat);
    auto placeholder = art::PlaceholderFiles(table, theme);
    // An empty result would let the loop below pass without comparing anything.
    ASSERT_FALSE(first.empty());
    for (const auto& [path, bytes] : first) {
        EXPECT_TRUE(bytes == second.at(path)) << path << " differs between two runs";
        EXPECT_TRUE(bytes == testing::Generated(path)) << path << " differs from the build's copy";
    }
    for (const auto& [path, bytes] : placeholder) {
        EXPECT_TRUE(bytes == testing::Generated(path)) << path << " differs from the build's copy";
    }
}

}  // namespace
}  // namespace contentgen
