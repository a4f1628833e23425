// Indexing a content folder: whatever the folder holds (links that loop or lead nowhere, a
// folder that cannot be read), every readable resource is indexed and each bad entry is
// logged and skipped.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"
#include "support/Unprivileged.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Resources;

namespace {

// Twenty resources in four folders, so that some of them come after every bad entry in
// whatever order the folder is read.
void WriteResources(const TempContent& content) {
    for (int folder = 0; folder < 4; ++folder)
        for (int i = 0; i < 5; ++i)
            content.WriteText("F" + std::to_string(folder) + "/r" + std::to_string(i) + ".txt",
                              "x");
}

bool AllIndexed() {
    for (int folder = 0; folder < 4; ++folder)
        for (int i = 0; i < 5; ++i)
            if (!Resources::Exists("F" + std::to_string(folder) + "/r" + std::to_string(i)))
                return false;
    return true;
}

}  // namespace

using ResourceIndexTest = EngineTest;

TEST_F(ResourceIndexTest, LinksThatLoopOrLeadNowhereAreSkippedAndEverythingElseIsIndexed) {
    TempContent content;
    WriteResources(content);
    const fs::path root = content.root();
    fs::create_symlink("self.txt", root / "F1" / "self.txt");  // a link to itself
    fs::create_symlink("b.txt", root / "F2" / "a.txt");        // a -> b -> a
    fs::create_symlink("a.txt", root / "F2" / "b.txt");
    fs::create_symlink("gone.txt", root / "F3" / "dangling.txt");  // to nothing
    fs::create_directory_symlink("..", root / "F0" / "up");        // a folder loop
    Resources::AddRoot(root);
    EXPECT_TRUE(AllIndexed());
    EXPECT_FALSE(Resources::Exists("F0/up/F1/r0"));  // folder links are not entered
    for (const char* skipped : {"F1/self.txt", "F2/a.txt", "F2/b.txt", "F3/dangling.txt"}) {
        SCOPED_TRACE(skipped);
        EXPECT_EQ(Log::Count((root / skipped).string() + "' is skipped"), 1u);
        EXPECT_FALSE(Resources::Exists(fs::path(skipped).replace_extension().generic_string()));
    }
    EXPECT_TRUE(Log::Contains("F3/dangling.txt' is skipped: it links to nothing"));
}

TEST_F(ResourceIndexTest, AFolderThatCannotBeReadIsSkippedAndTheRestIsIndexed) {
    TempContent content;
    WriteResources(content);
    content.WriteText("Locked/hidden.txt", "x");
    const fs::path root = content.root();
    // Readable by others, so that the unprivileged child can walk it, except the locked one.
    for (const fs::path& p : {root, root / "F0", root / "F1", root / "F2", root / "F3"})
        fs::permissions(p, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(root / "Locked", fs::perms::none);
    testsupport::RunUnprivileged([&] {
        Resources::AddRoot(root);
        return testsupport::Check(AllIndexed(), "every readable resource is indexed") &&
               testsupport::Check(!Resources::Exists("Locked/hidden"),
                                  "the locked folder is not") &&
               testsupport::Check(
                   Log::Count((root / "Locked").string() + "' is skipped: it cannot be read") == 1,
                   "one line names the locked folder");
    });
    fs::permissions(root / "Locked", fs::perms::owner_all);
}
