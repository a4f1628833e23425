// Part lookup, enum parsing, shuffling, daily refresh, the file writer, text resources and
// number settings.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "framework/config/Settings.h"
#include "framework/core/TimeMgr.h"
#include "framework/data/DataEnums.h"
#include "framework/util/FileUltil.h"
#include "framework/util/TransformExtension.h"
#include "framework/util/UltilsFuntion.h"
#include "platform/engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"
#include "support/TempFolder.h"

using namespace BeatFramework;
using engine::GameObject;

using UtilTest = EngineTest;

// At each node the direct children are compared first, and only then is each child's subtree
// searched in order. The target under A and C therefore wins over the one under B, although that
// is nearer the root, until a direct child of the root has the name. The start node itself is not
// compared, and a null start gives null.
TEST_F(UtilTest, FindTransformRecursiveSearchesDirectChildrenThenEachSubtreeInOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    GameObject* c = GameObject::Create("C", a->transform());
    GameObject* underC = GameObject::Create("target", c->transform());
    GameObject::Create("target", b->transform());
    EXPECT_EQ(TransformExtension::FindTransformRecursive(root->transform(), "target"),
              underC->transform());
    GameObject* direct = GameObject::Create("target", root->transform());
    EXPECT_EQ(TransformExtension::FindTransformRecursive(root->transform(), "target"),
              direct->transform());
    EXPECT_EQ(TransformExtension::FindTransformRecursive(root->transform(), "root"), nullptr);
    EXPECT_EQ(TransformExtension::FindTransformRecursive(nullptr, "A"), nullptr);
}

TEST_F(UtilTest, ClearChildsDestroysEveryChildAtTheEndOfTheFrame) {
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 3; ++i) GameObject::Create("c", root->transform());
    TransformExtension::ClearChilds(root->transform());
    // Destroyed children stay attached until the frame ends, so code that counts them right after
    // the call still sees the old number.
    EXPECT_EQ(root->transform()->childCount(), 3);
    Step();
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(UtilTest, ParseEnumIgnoresCaseAndRefusesUnknownNames) {
    EXPECT_EQ(UltilsFuntion::ParseEnum<BeatMode>("squidgame"), BeatMode::SquidGame);
    EXPECT_EQ(UltilsFuntion::ParseEnum<BeatMode>("Gym"), BeatMode::Gym);
    // A misspelt name throws instead of falling back to some mode, which is how a bad table entry
    // gets noticed.
    EXPECT_THROW(UltilsFuntion::ParseEnum<BeatMode>("Gmy"), std::invalid_argument);
}

TEST_F(UtilTest, ShuffleListKeepsEveryItemAndHandlesTinyLists) {
    std::vector<int> empty;
    UltilsFuntion::ShuffleList(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    UltilsFuntion::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    UltilsFuntion::ShuffleList(many);
    // Sorting a copy shows that no item was lost or doubled, whatever the order.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Holds unless the shuffle returns the starting order, one of 3,628,800 possible orders.
    EXPECT_NE(many, sorted);
}

// Only a later calendar date counts, not the hours passed: 5 November 08:00 to 5 December 07:00 is
// a refresh, while two hours within one day are not. A saved time in the future gives no refresh.
TEST_F(UtilTest, DailyRefreshComparesCalendarDays) {
    using engine::DateTime;
    struct Case {
        DateTime saved, now;
        bool expect;
    } cases[] = {
        {DateTime::MinValue(), {2026, 12, 26, 10, 0, 0}, true},      // nothing saved
        {{2026, 12, 26, 8, 0, 0}, {2026, 12, 26, 10, 0, 0}, false},  // same day
        {{2026, 11, 5, 8, 0, 0}, {2026, 12, 5, 7, 0, 0}, true},  // same day number, month before
        {{2026, 12, 27, 8, 0, 0}, {2026, 12, 26, 10, 0, 0}, false},  // saved after now
        {{2025, 12, 26, 8, 0, 0}, {2026, 12, 26, 10, 0, 0}, true},   // a year before
    };
    for (const Case& c : cases) EXPECT_EQ(TimeMgr::IsDailyRefresh(c.saved, c.now), c.expect);
}

TEST_F(UtilTest, WriteFileReplacesAtomicallyAndNamesFailures) {
    testsupport::TempFolder dir;
    // The RenderModel folder is not created here; the writer makes it. A bare file name with no
    // folder part is refused further down.
    std::string file = (dir.path() / "RenderModel/a.png").string();
    FileUltil::WriteFile(file, {1, 2, 3}, true);
    FileUltil::WriteFile(file, {4, 5}, true);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, (std::vector<char>{4, 5}));
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    EXPECT_THROW(FileUltil::WriteFile("nofolder.png", {1}, true), std::runtime_error);
    // A folder where the file should be: the write fails.
    std::filesystem::create_directories(dir.path() / "blocked/x.png");
    EXPECT_THROW(FileUltil::WriteFile((dir.path() / "blocked/x.png").string(), {1}, true),
                 std::runtime_error);
}

namespace {

// A file that cannot be opened reads as empty, so a lost old file fails the comparison with its
// 1000 bytes.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes an old file, then replaces it while the disk refuses more than 64 KiB per file (a
// file-size limit, as a full disk would); true when the write failed loudly and the old file
// is whole.
bool AFailedWriteKeepsTheOldFile(const std::string& file) {
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // returns an error instead, which the writer can turn into an exception.
    signal(SIGXFSZ, SIG_IGN);
    const std::string old(1000, 'o');
    FileUltil::WriteFile(file, old, true);
    rlimit limit{};
    // Only the soft limit is lowered. If the process already has a lower hard limit, asking for an
    // unlimited one needs privileges; setrlimit then fails and the check reports false.
    limit.rlim_cur = 64 * 1024;
    limit.rlim_max = RLIM_INFINITY;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    bool threw = false;
    try {
        // 256 KiB against the 64 KiB limit, so the write breaks off partway, after some data could
        // already have reached the disk.
        FileUltil::WriteFile(file, std::string(256 * 1024, 'n'), true);
    } catch (const std::runtime_error& e) {
        // The message has to name the file; an exception without the path counts as a failure.
        threw = std::string(e.what()).find(file) != std::string::npos;
    }
    return threw && ReadAll(file) == old && !std::filesystem::exists(file + ".tmp");
}

}  // namespace

TEST_F(UtilTest, AFailedWriteKeepsTheOldFile) {
    testsupport::TempFolder dir;
    const std::string file = (dir.path() / "RenderModel/a.png").string();
    // Runs in a child process because the ignored signal and the file-size limit apply to the
    // whole process and would otherwise carry over into later tests. The child's exit code brings
    // the result back.
    EXPECT_EXIT(std::exit(AFailedWriteKeepsTheOldFile(file) ? 0 : 1), ::testing::ExitedWithCode(0),
                "");
}

TEST_F(UtilTest, LoadTextFileDropsAByteOrderMarkAndGivesNothingForAMissingFile) {
    TempContent content;
    const std::pair<const char*, const char*> files[] = {
        {"marked", "\xEF\xBB\xBFid,mode\na,Gym\n"},
        {"plain", "id,mode\n"},
        {"markLater", "id\xEF\xBB\xBF\n"},  // only a leading mark is one
    };
    for (const auto& [name, text] : files) content.WriteText(std::string(name) + ".csv", text);
    // Indexed after the files are written, so that the lookups by name below can find them.
    content.Index();
    EXPECT_EQ(UltilsFuntion::LoadTextFile("marked"), "id,mode\na,Gym\n");
    EXPECT_EQ(UltilsFuntion::LoadTextFile("plain"), "id,mode\n");
    EXPECT_EQ(UltilsFuntion::LoadTextFile("markLater"), "id\xEF\xBB\xBF\n");
    EXPECT_EQ(UltilsFuntion::LoadTextFile("missing"), "");
}

// The whole text must be a number: "2.5s" is not cut to 2.5, and a leading space or a decimal
// comma is refused. The unset case comes first, before any Set. The fallback 7.5 differs from each
// valid value, so a fallback cannot pass for a parsed number.
TEST_F(UtilTest, NumberSettingsReadWholeNumbersAndFallBackOtherwise) {
    constexpr std::string_view kName = "BEATMIX_TEST_NUMBER_SETTING";
    EXPECT_EQ(Settings::GetNumber(kName, 7.5), 7.5);  // unset
    const std::pair<const char*, double> cases[] = {
        {"0.25", 0.25}, {"-3", -3.0}, {"12", 12.0}, {"2.5s", 7.5},
        {"abc", 7.5},   {" 1", 7.5},  {"1,5", 7.5},  // not a whole number: fallback
    };
    for (const auto& [text, expect] : cases) {
        Settings::Set(kName, text);
        EXPECT_EQ(Settings::GetNumber(kName, 7.5), expect) << text;
    }
}
